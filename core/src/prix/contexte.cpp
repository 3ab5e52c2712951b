/*
 * Builds one pricing context from a project's JSON inputs and works out every item's calculation
 * once, at construction. Each initializer reads members named before it: quantites from arbre,
 * devise from bibliotheque and parametres, couts from prixMajore. calculs comes last and calls
 * back into calculer, which reads rangMetre, quantites and couts. The header must therefore
 * declare the members in this same order. Callers then use quantite and calcul with an index into
 * structure.elements.
 */
#include "korvane/prix/contexte.hpp"

#include "korvane/appel/registre.hpp"
#include "korvane/prix/fonction_prix.hpp"
#include "korvane/valeurs/devises.hpp"

namespace korvane::prix {
namespace {

// Every item's calculation, from the members the context has already set.
std::vector<std::optional<CalculPoste>> calculsParElement(const ContexteProjet& contexte) {
  // There is one slot per structure element, not one per item, so indices line up with
  // structure.elements. Non-item elements keep an empty slot because calculer returns nullopt for
  // them.
  std::vector<std::optional<CalculPoste>> calculs(contexte.structure.elements.size());
  for (std::size_t i = 0; i < calculs.size(); ++i) {
    calculs[i] = contexte.calculer(i);
  }
  return calculs;
}

}  // namespace

// The currency comes from the library when it has a non-empty one, then from the project, then
// from the company settings. For example, with no library and an empty project currency, the
// result is parametres.devise.
std::string deviseDuProjet(const Bibliotheque* bibliotheque, const std::string& deviseProjet,
                           const ParametresEntreprise& parametres) {
  if (bibliotheque != nullptr && !bibliotheque->devise.empty()) {
    return bibliotheque->devise;
  }
  return deviseProjet.empty() ? parametres.devise : deviseProjet;
}

// Both list the items in tree order, so they pair up in one pass; the table by id is only built
// for an item found elsewhere than at its place.
std::vector<std::optional<std::size_t>> rangsMetre(const StructureMetre& structure,
                                                   const metre::ArbreMetre& arbre) {
  // Ranks are indexed like structure.elements. Non-item elements, and items whose id is not in the
  // tree, stay empty, and quantite then returns null for them.
  std::vector<std::optional<std::size_t>> rangs(structure.elements.size());
  std::unordered_map<std::string_view, std::size_t> parId;
  std::size_t suivant = 0;
  for (std::size_t i = 0; i < structure.elements.size(); ++i) {
    const ElementMetre& element = structure.elements[i];
    if (element.type != TypeElement::poste) {
      continue;
    }
    // suivant moves only on an in-order match. With tree A,B,C and structure A,C,B: A takes rank
    // 0. C misses against B and gets rank 2 from the table. B then matches arbre.postes[1] and
    // gets rank 1.
    if (suivant < arbre.postes.size() && arbre.postes[suivant].id == element.id) {
      rangs[i] = suivant++;
      continue;
    }
    // The table is filled on the first mismatch only. emplace keeps the first rank when two tree
    // items share an id.
    if (parId.empty()) {
      for (std::size_t rang = 0; rang < arbre.postes.size(); ++rang) {
        parId.emplace(arbre.postes[rang].id, rang);
      }
    }
    if (const auto rang = parId.find(element.id); rang != parId.end()) {
      rangs[i] = rang->second;
    }
  }
  return rangs;
}

// statut falls back to "brouillon" when it is missing, is not a string, or is empty.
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
      rangMetre(rangsMetre(structure, arbre)),
      calculs(calculsParElement(*this)) {}

// Returns null for a non-item element or an item with no rank. at() throws std::out_of_range for
// an index past the end.
const metre::ResultatPoste* ContexteProjet::quantite(std::size_t element) const {
  const auto& rang = rangMetre.at(element);
  return rang ? &quantites.at(*rang).poste : nullptr;
}

// The pointer points into calculs and stays usable as long as this context does.
const CalculPoste* ContexteProjet::calcul(std::size_t element) const {
  const auto& calcul = calculs.at(element);
  return calcul ? &*calcul : nullptr;
}

// element must be a valid index into structure.elements, because it is read with [] and not at().
std::optional<CalculPoste> ContexteProjet::calculer(std::size_t element) const {
  const ElementMetre& lu = structure.elements[element];
  if (lu.type != TypeElement::poste) {
    return std::nullopt;
  }
  CalculPoste calcul =
      calculPoste(prix, lu.id, structure, parametres.k, etat.ouvrages, couts, parametres.arrondi);
  // Amounts are capped only when the item has a quantity. An item with no rank in the tree keeps
  // its amounts as computed.
  if (const auto* resultat = quantite(element)) {
    bornerMontants(calcul, resultat->quantite);
  }
  return calcul;
}

}  // namespace korvane::prix
