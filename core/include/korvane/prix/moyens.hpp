#pragma once

#include <optional>
#include <vector>

#include "korvane/prix/lecture.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::prix {

using valeurs::Decimal;

// Total of one site-cost line (`MoyenChantier` record): amount × number, × duration per month or
// day. Throws CalcError "Valeur manquante", "Nombre invalide : …" or "Valeur négative : …".
Decimal totalMoyen(const Json& moyen);

struct TotauxMoyens {
  std::vector<std::optional<Decimal>> lignes;  // each line's total, none when not counted
  Decimal total;
  int lignesEnErreur = 0;
  std::optional<Decimal> pourcent;  // of the project's direct cost, rounded to 2 decimals
};

// Never fails: lines that do not compute are left out and counted.
TotauxMoyens totauxMoyens(const Json& moyens, const std::optional<Decimal>& debourseProjet);

}  // namespace korvane::prix
