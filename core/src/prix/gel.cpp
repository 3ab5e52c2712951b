/*
 * Freezes a project's prices. Every item's direct cost, line-error count and K are computed from
 * live data. They are stored with the rounding, VAT, project K, date and library details under
 * "gel" in a copy of the project record. When a record carries a freeze, calculPoste reads these
 * stored values instead of recomputing them. liberer removes the block again.
 */
#include "korvane/prix/gel.hpp"

#include "korvane/prix/fonction_prix.hpp"
#include "korvane/prix/poste.hpp"
#include "korvane/prix/pourcents.hpp"

namespace korvane::prix {

Json figer(const Json& prixProjet, std::string_view projetId, const StructureMetre& structure,
           const EtatRessources& etat, const ParametresEntreprise& parametres,
           std::string_view maintenant) {
  // A project without a record prices as a new one.
  Json fige = prixProjet.is_object() ? liberer(prixProjet)
                                     : Json{{"k", Json::object()},
                                            {"kParNature", Json::object()},
                                            {"beneficeLots", Json::object()},
                                            {"postes", Json::object()}};
  // The record is read after liberer has removed any earlier "gel" block.
  const PrixProjet prix = lirePrixProjet(fige);
  const FonctionPrix prixMajore = fonctionPrixMajoree(etat, projetId, prix, parametres);
  const CoutsCompositions couts(prixMajore);
  Json postes = Json::object();
  for (const ElementMetre& element : structure.elements) {
    if (element.type != TypeElement::poste) {
      continue;
    }
    const CalculPoste calcul = calculPoste(prix, element.id, structure, parametres.k, etat.ouvrages,
                                           couts, parametres.arrondi);
    // Only the cost, line errors and K are stored. The unit price is recomputed from them later,
    // using the frozen rounding. A missing cost is stored as null.
    postes[element.id] = {
        {"debourse", calcul.debourse ? Json(calcul.debourse->texte()) : Json(nullptr)},
        {"lignesEnErreur", calcul.lignesEnErreur},
        {"k", versJson(calcul.k)}};
  }
  Json gel = {{"date", maintenant},
              {"arrondi", versJson(parametres.arrondi)},
              {"tva", prix.tva.value_or(parametres.tva)},
              {"kProjet", versJson(pourcentsProjet(parametres.k, prix))},
              {"postes", std::move(postes)}};
  // The library block is written only when the project has a library.
  if (const Bibliotheque* bibliotheque = bibliothequeDuProjet(etat, projetId)) {
    gel["bibliotheque"] = {{"nom", bibliotheque->nom},
                           {"periode", bibliotheque->periode},
                           {"zone", bibliotheque->zone},
                           {"type", bibliotheque->typeOrigine}};
  }
  fige["gel"] = std::move(gel);
  return fige;
}

// A non-object record is returned as an unchanged copy.
Json liberer(const Json& prixProjet) {
  Json libere = prixProjet;
  if (libere.is_object()) {
    libere.erase("gel");
  }
  return libere;
}

}  // namespace korvane::prix
