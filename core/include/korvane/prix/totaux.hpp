#pragma once

#include <optional>
#include <span>

#include "korvane/prix/poste.hpp"

namespace korvane::prix {

struct PosteQuantifie {
  std::optional<Decimal> quantite;
  const CalculPoste* calcul = nullptr;
};

struct TotauxPrix {
  int postes = 0;
  int chiffres = 0;  // priced with every composition line counted
  Decimal debourse;
  Decimal vente;
};

// Totals of the items, unrounded. Never fails.
TotauxPrix totauxPrix(std::span<const PosteQuantifie> postes);

// Overall margin (1 − direct cost ÷ sales) × 100, rounded half-up to 1 decimal; none when the
// sales are 0. Never fails.
std::optional<Decimal> margeGlobale(const TotauxPrix& totaux);

}  // namespace korvane::prix
