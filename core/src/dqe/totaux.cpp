/*
 * Computes each item's amount as quantity times unit price rounded to the requested decimals,
 * rolls item amounts and blank-item counts up through the lots, then derives the pre-tax total,
 * VAT and total with tax. Items lacking a quantity or a price get no amount and are listed as
 * incomplete.
 */
#include "korvane/dqe/totaux.hpp"

namespace korvane::dqe {

using valeurs::CalcError;

// Only the quantity must be non-negative; a negative unit price is accepted.
Decimal montantPoste(const Decimal& quantite, const Decimal& prixUnitaire, int decimales) {
  if (quantite.signe() < 0) {
    throw CalcError("La quantité d'un poste ne peut pas être négative");
  }
  return valeurs::arrondirDecimales(quantite * prixUnitaire, decimales);
}

TotauxDqe totauxDqe(const StructureMetre& structure, std::span<const ValeursPoste> valeurs,
                    const Decimal& fractionTva, int decimales) {
  if (fractionTva.signe() < 0) {
    throw CalcError("Le taux de TVA ne peut pas être négatif");
  }
  const std::size_t n = structure.elements.size();
  // Lots start at zero so children can add into them; the parent dereference below relies on each
  // parent being a lot.
  TotauxDqe totaux{std::vector<std::optional<Decimal>>(n), std::vector<int>(n, 0), {}, {}, {}, {}};
  for (std::size_t i = 0; i < n; ++i) {
    if (structure.elements[i].type == prix::TypeElement::lot) {
      totaux.montants[i] = Decimal();
    } else if (i < valeurs.size() && valeurs[i].quantite && valeurs[i].puHt) {
      totaux.montants[i] = montantPoste(*valeurs[i].quantite, *valeurs[i].puHt, decimales);
    } else {
      totaux.incomplets[i] = 1;
      totaux.postesIncomplets.push_back(i);
    }
  }
  // Depth-first order puts every element before its children: walking backwards adds each
  // value to its parent once the parent's own children are all summed.
  for (std::size_t i = n; i-- > 0;) {
    const auto parent = structure.elements[i].parent;
    const Decimal valeur = totaux.montants[i].value_or(Decimal());
    if (parent) {
      *totaux.montants[*parent] += valeur;
      totaux.incomplets[*parent] += totaux.incomplets[i];
    } else {
      totaux.totalHt += valeur;
    }
  }
  // VAT is rounded once on the total, not per item: 100.00 at 0.2 with 2 decimals gives 20.00 and
  // a total with tax of 120.00.
  totaux.tva = valeurs::arrondirDecimales(totaux.totalHt * fractionTva, decimales);
  totaux.totalTtc = totaux.totalHt + totaux.tva;
  return totaux;
}

}  // namespace korvane::dqe
