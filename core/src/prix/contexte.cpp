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
      quantiteParElement_(structure.elements.size(), nullptr),
      calculs_(structure.elements.size()) {
  std::unordered_map<std::string_view, const metre::ResultatPoste*> parId;
  for (std::size_t i = 0; i < arbre.postes.size() && i < quantites.size(); ++i) {
    parId.emplace(arbre.postes[i].id, &quantites[i].poste);
  }
  for (std::size_t i = 0; i < structure.elements.size(); ++i) {
    const ElementMetre& element = structure.elements[i];
    if (element.type != TypeElement::poste) {
      continue;
    }
    const auto resultat = parId.find(element.id);
    quantiteParElement_[i] = resultat == parId.end() ? nullptr : resultat->second;
    calculs_[i] = calculPoste(prix, element.id, structure, parametres.k, etat.ouvrages, prixMajore,
                              parametres.arrondi);
  }
}

const metre::ResultatPoste* ContexteProjet::quantite(std::size_t element) const {
  return quantiteParElement_.at(element);
}

const CalculPoste* ContexteProjet::calcul(std::size_t element) const {
  const auto& calcul = calculs_.at(element);
  return calcul ? &*calcul : nullptr;
}

}  // namespace korvane::prix
