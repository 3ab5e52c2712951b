#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "korvane/prix/structure.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::dqe {

using prix::StructureMetre;
using valeurs::Decimal;

// Amount of an item: quantity × unit price rounded half-up to the currency's decimals; throws
// CalcError "La quantité d'un poste ne peut pas être négative".
Decimal montantPoste(const Decimal& quantite, const Decimal& prixUnitaire, int decimales);

// What the bill of quantities takes of an item: its quantity and rounded unit price.
struct ValeursPoste {
  std::optional<Decimal> quantite;
  std::optional<Decimal> puHt;
};

// The totals (`TotauxDqe`); `valeurs` and `montants` are aligned on the structure's elements
// (an item's amount, a lot's subtotal; none for an item without amount).
struct TotauxDqe {
  std::vector<std::optional<Decimal>> montants;
  std::vector<int> incomplets;  // items without amount, per element (a lot counts its items)
  std::vector<std::size_t> postesIncomplets;  // element indexes, in tree order
  Decimal totalHt;
  Decimal tva;
  Decimal totalTtc;
};

// Throws CalcError for a negative VAT fraction ("Le taux de TVA ne peut pas être négatif") or a
// negative item quantity.
TotauxDqe totauxDqe(const StructureMetre& structure, std::span<const ValeursPoste> valeurs,
                    const Decimal& fractionTva, int decimales);

}  // namespace korvane::dqe
