/*
 * Builds the printable bill of quantities for a take-off: totauxDqe computes every amount, then
 * modeleDocument walks the elements in their stored order, emitting a header per lot, a line per
 * item and a subtotal when each lot ends, then a recap of the root lots and the closing totals.
 * documentDqe chains the two and turns a CalcError into an empty result. The element list, the
 * values span and the totals vectors are all indexed alike, element i at position i.
 */
#include "korvane/dqe/document.hpp"

#include <vector>

#include "korvane/valeurs/nombres.hpp"

namespace korvane::dqe {
namespace {

using prix::ElementMetre;
using prix::TypeElement;

// A blank value stays JSON null rather than a zero text, so an unpriced item or unknown quantity
// shows as empty.
Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// The same identification fields serve the lot's opening line ("lot") and its closing line
// ("sousTotal"); only `genre` tells them apart.
Json ligneLot(const ElementMetre& lot, std::string_view genre) {
  return {{"genre", genre},
          {"id", lot.id},
          {"profondeur", lot.profondeur},
          {"code", lot.code},
          {"designation", lot.designation}};
}

Json lignePoste(const ElementMetre& poste, const ValeursPoste& valeurs,
                const std::optional<Decimal>& montant) {
  return {{"genre", "poste"},
          {"id", poste.id},
          {"profondeur", poste.profondeur},
          {"code", poste.code},
          {"designation", poste.designation},
          {"unite", poste.unite},
          {"prestation", poste.prestation},
          {"natureQuantite", poste.natureQuantite},
          {"quantite", texteOuNull(valeurs.quantite)},
          {"pu", texteOuNull(valeurs.puHt)},
          {"montant", texteOuNull(montant)}};
}

}  // namespace

// An unreadable rate falls back to Decimal(), which this code uses as zero throughout, so the
// document is built without VAT instead of failing.
Decimal fractionTva(const std::string& tauxTva) {
  return valeurs::pourcentVersFraction(tauxTva).value_or(Decimal());
}

Json modeleDocument(const StructureMetre& structure, std::span<const ValeursPoste> valeurs,
                    const TotauxDqe& totaux, const std::string& tauxTva, int decimales) {
  // Holds indices into structure.elements of lots whose closing line is not yet written.
  Json lignes = Json::array();
  // Lots still open, innermost last: each closes with its subtotal once the walk leaves it.
  std::vector<std::size_t> lotsOuverts;
  // Closes every open lot at the given depth or deeper. Example: with A (depth 0) and B (depth 1)
  // open, an element at depth 1 closes B only, one at depth 0 closes B then A; the final call with
  // 0 closes whatever is left.
  const auto fermerJusqua = [&](int profondeur) {
    while (!lotsOuverts.empty() &&
           structure.elements[lotsOuverts.back()].profondeur >= profondeur) {
      const std::size_t lot = lotsOuverts.back();
      lotsOuverts.pop_back();
      Json sousTotal = ligneLot(structure.elements[lot], "sousTotal");
      // A lot's amount is set by totauxDqe before summing, so value_or only guards; `incomplets`
      // is the number of blank items beneath the lot.
      sousTotal["montant"] = totaux.montants[lot].value_or(Decimal()).texte();
      sousTotal["incomplets"] = totaux.incomplets[lot];
      lignes.push_back(std::move(sousTotal));
    }
  };
  for (std::size_t i = 0; i < structure.elements.size(); ++i) {
    const ElementMetre& element = structure.elements[i];
    fermerJusqua(element.profondeur);
    if (element.type == TypeElement::lot) {
      lignes.push_back(ligneLot(element, "lot"));
      lotsOuverts.push_back(i);
    } else {
      // Positions past the end of the values span are shown as blank items.
      lignes.push_back(lignePoste(element, i < valeurs.size() ? valeurs[i] : ValeursPoste{},
                                  totaux.montants[i]));
    }
  }
  fermerJusqua(0);
  Json recapitulatif = Json::array();
  // Only root elements that are lots enter the recap; a root-level item still counts in totalHt
  // but has no recap line.
  for (const std::size_t i : structure.racine) {
    const ElementMetre& lot = structure.elements[i];
    if (lot.type == TypeElement::lot) {
      recapitulatif.push_back({{"id", lot.id},
                               {"code", lot.code},
                               {"designation", lot.designation},
                               {"montant", totaux.montants[i].value_or(Decimal()).texte()}});
    }
  }
  // `tauxTva` is echoed as given, while `incomplets` is the count of blank items across the whole
  // take-off.
  return {{"lignes", std::move(lignes)},
          {"recapitulatif", std::move(recapitulatif)},
          {"totalHt", totaux.totalHt.texte()},
          {"tauxTva", tauxTva},
          {"tva", totaux.tva.texte()},
          {"totalTtc", totaux.totalTtc.texte()},
          {"decimales", decimales},
          {"incomplets", totaux.postesIncomplets.size()}};
}

// Negative quantities or a negative rate make totauxDqe throw CalcError; the caller then receives
// no document rather than an exception.
std::optional<Json> documentDqe(const StructureMetre& structure,
                                std::span<const ValeursPoste> valeurs, const std::string& tauxTva,
                                int decimales) {
  try {
    const TotauxDqe totaux = totauxDqe(structure, valeurs, fractionTva(tauxTva), decimales);
    return modeleDocument(structure, valeurs, totaux, tauxTva, decimales);
  } catch (const valeurs::CalcError&) {
    return std::nullopt;
  }
}

}  // namespace korvane::dqe
