/*
 * Works out the K percentages for the project and for one item, and the project's VAT text. An
 * item's benefit follows an order of precedence. The item's own benefit comes first, then the
 * nearest enclosing lot listed in beneficeLots, then the project K, then the company K. The
 * returned origin and lotSource record which level supplied it.
 */
#include "korvane/prix/pourcents.hpp"

namespace korvane::prix {

PourcentsK pourcentsProjet(const PourcentsK& entreprise, const PrixProjet& prix) {
  return lirePourcentsK(prix.k, entreprise);
}

DetailK pourcentsPoste(const PourcentsK& entreprise, const PrixProjet& prix,
                       const StructureMetre& structure, std::string_view noeudId) {
  // Starts from the project level. The origin is projet only when the project K has its own
  // benefice entry, otherwise entreprise.
  DetailK detail{
      pourcentsProjet(entreprise, prix),
      present(prix.k, "benefice") ? OrigineBenefice::projet : OrigineBenefice::entreprise,
      std::nullopt};
  const auto trouve = structure.index.find(std::string(noeudId));
  // An id missing from the structure index keeps the project-level result unchanged.
  if (trouve == structure.index.end()) {
    return detail;
  }
  const ElementMetre& noeud = structure.elements[trouve->second];
  if (noeud.type == TypeElement::poste) {
    const PrixPoste& poste = prixPoste(prix, noeud.id);
    if (!poste.benefice.empty()) {
      detail.pourcents.benefice = poste.benefice;
      detail.origineBenefice = OrigineBenefice::poste;
      return detail;
    }
  }
  // A lot checks its own entry first, and an item starts at its parent. The loop climbs parent
  // links and ends at a root element, whose parent is empty.
  std::optional<std::size_t> lot = noeud.type == TypeElement::lot ? trouve->second : noeud.parent;
  for (; lot; lot = structure.elements[*lot].parent) {
    const std::string& lotId = structure.elements[*lot].id;
    const auto benefice = prix.beneficeLots.find(lotId);
    if (benefice != prix.beneficeLots.end()) {
      detail.pourcents.benefice = benefice->second;
      detail.origineBenefice = OrigineBenefice::lot;
      detail.lotSource = lotId;
      return detail;
    }
  }
  return detail;
}

std::string tvaProjet(const PrixProjet& prix, const std::string& tvaEntreprise) {
  // A frozen snapshot's VAT wins over the project's VAT, which wins over the company's.
  if (prix.gel) {
    return prix.gel->tva;
  }
  return prix.tva.value_or(tvaEntreprise);
}

}  // namespace korvane::prix
