/*
 * Adds up project totals over the quantified items and derives the overall margin as a percentage
 * of the sale total.
 */
#include "korvane/prix/totaux.hpp"

namespace korvane::prix {

TotauxPrix totauxPrix(std::span<const PosteQuantifie> postes) {
  TotauxPrix totaux;
  for (const PosteQuantifie& poste : postes) {
    const CalculPoste& calcul = *poste.calcul;
    ++totaux.postes;
    // An item counts as priced only if it has a price and no line in error.
    if (calcul.prix && calcul.lignesEnErreur == 0) {
      ++totaux.chiffres;
    }
    // An item missing its quantity or its debourse adds to neither total.
    if (poste.quantite && calcul.debourse) {
      totaux.debourse += *poste.quantite * *calcul.debourse;
      if (calcul.prix) {
        totaux.vente += *poste.quantite * calcul.prix->pu;
      }
    }
  }
  return totaux;
}

std::optional<Decimal> margeGlobale(const TotauxPrix& totaux) {
  if (totaux.vente.estZero()) {
    return std::nullopt;
  }
  // For example, debourse 80 and vente 100 give (1 - 0.8) × 100 = 20.0, rounded to one decimal.
  return ((Decimal(1) - totaux.debourse / totaux.vente) * Decimal(100)).arrondi(1);
}

}  // namespace korvane::prix
