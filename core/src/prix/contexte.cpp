#include "korvane/prix/contexte.hpp"

#include "korvane/appel/registre.hpp"
#include "korvane/prix/fonction_prix.hpp"
#include "korvane/valeurs/devises.hpp"

namespace korvane::prix {
namespace {

std::string deviseDuProjet(const Bibliotheque* bibliotheque, const std::string& deviseProjet,
                           const ParametresEntreprise& parametres) {
  if (bibliotheque != nullptr && !bibliotheque->devise.empty()) {
    return bibliotheque->devise;
  }
  return deviseProjet.empty() ? parametres.devise : deviseProjet;
}

std::vector<const metre::ResultatPoste*> quantitesParElement(
    const StructureMetre& structure, const metre::ArbreMetre& arbre,
    const std::vector<metre::QuantitesPoste>& quantites) {
  std::unordered_map<std::string_view, const metre::ResultatPoste*> parId;
  for (std::size_t i = 0; i < arbre.postes.size() && i < quantites.size(); ++i) {
    parId.emplace(arbre.postes[i].id, &quantites[i].poste);
  }
  std::vector<const metre::ResultatPoste*> parElement(structure.elements.size(), nullptr);
  for (std::size_t i = 0; i < structure.elements.size(); ++i) {
    const auto resultat = parId.find(structure.elements[i].id);
    if (structure.elements[i].type == TypeElement::poste && resultat != parId.end()) {
      parElement[i] = resultat->second;
    }
  }
  return parElement;
}

// Every item's calculation, from the members the context has already set.
std::vector<std::optional<CalculPoste>> calculsParElement(const ContexteProjet& contexte) {
  std::vector<std::optional<CalculPoste>> calculs(contexte.structure.elements.size());
  for (std::size_t i = 0; i < calculs.size(); ++i) {
    const ElementMetre& element = contexte.structure.elements[i];
    if (element.type == TypeElement::poste) {
      calculs[i] = calculPoste(contexte.prix, element.id, contexte.structure, contexte.parametres.k,
                               contexte.etat.ouvrages, contexte.couts, contexte.parametres.arrondi);
    }
  }
  return calculs;
}

}  // namespace

EntreesProjet lireEntreesProjet(const Json& entree) {
  const Json& affaire = appel::champ(entree, "affaire");
  return {texteChamp(affaire, "id"),
          texteChamp(affaire, "devise"),
          texteOptionnel(affaire, "statut").value_or("brouillon"),
          appel::champ(entree, "metre"),
          appel::champ(entree, "prix"),
          appel::champ(entree, "ressources"),
          appel::champ(entree, "parametres")};
}

ContexteProjet::ContexteProjet(const EntreesProjet& entrees)
    : projetId(entrees.projetId),
      arbre(metre::lireArbreMetre(entrees.metre)),
      quantites(metre::quantitesMetre(arbre)),
      structure(lireStructureMetre(entrees.metre)),
      etat(lireEtatRessources(entrees.ressources)),
      parametres(lireParametres(entrees.parametres)),
      prix(lirePrixProjet(entrees.prix)),
      bibliotheque(bibliothequeDuProjet(etat, projetId)),
      devise(deviseDuProjet(bibliotheque, entrees.deviseProjet, parametres)),
      decimales(valeurs::decimalesDevise(devise)),
      prixMajore(fonctionPrixMajoree(etat, projetId, prix, parametres)),
      couts(prixMajore),
      quantiteParElement(quantitesParElement(structure, arbre, quantites)),
      calculs(calculsParElement(*this)) {}

const metre::ResultatPoste* ContexteProjet::quantite(std::size_t element) const {
  return quantiteParElement.at(element);
}

const CalculPoste* ContexteProjet::calcul(std::size_t element) const {
  const auto& calcul = calculs.at(element);
  return calcul ? &*calcul : nullptr;
}

}  // namespace korvane::prix
