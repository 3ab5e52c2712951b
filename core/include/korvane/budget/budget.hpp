#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/prix/contexte.hpp"

namespace korvane::budget {

using prix::Json;
using valeurs::Decimal;

// The categories a budget fills besides the four natures (which keep their names).
inline constexpr std::string_view fraisChantier = "frais_chantier";
inline constexpr std::string_view sousTraitance = "sous_traitance";
inline constexpr std::string_view nonVentile = "non_ventile";

// The lot of what stands outside every top-level lot.
inline constexpr std::string_view horsLot = "racine";

// The id of the top-level lot holding an element, or `racine` when it stands at the top level
// itself. Never fails.
std::string lotDeTete(const prix::StructureMetre& structure, std::size_t element);

struct MontantBudget {
  std::string lot;
  std::string categorie;
  Decimal montant;
};

// The execution budget from the frozen bid: each item's frozen direct cost × quantity split by
// nature according to its live composition, plus the site costs of its frozen K, by top-level
// lot; pairs in the order they are first filled, items in tree order, no zero amount. Empty
// without a freeze snapshot. Never fails.
std::vector<MontantBudget> budgetExecution(const prix::ContexteProjet& contexte);

struct CoutReel {
  std::string lot;
  std::string categorie;
  std::optional<Decimal> montant;  // none when empty or unreadable
};

// The stored cost entries; never fails (an entry's amount that does not read is none).
std::vector<CoutReel> lireCouts(const Json& couts);

struct LigneBudget {
  std::string lot;
  std::string categorie;
  Decimal budget;
  Decimal reel;
  Decimal ecart;  // reel − budget
};

// One row per lot and category having a budget or a cost: the budget's pairs first, then those
// only costs have, in entry order. Costs without amount are left out. Never fails.
std::vector<LigneBudget> lignesBudget(std::span<const MontantBudget> budget,
                                      std::span<const CoutReel> couts);

// Actual ÷ budget × 100 rounded half-up to units; none when the budget is 0. Never fails.
std::optional<Decimal> consommation(const LigneBudget& ligne);

// The sums of one top-level lot's rows (or of the rows outside every lot).
struct GroupeBudget {
  std::string lot;
  Decimal budget;
  Decimal reel;
  Decimal ecart;  // reel − budget
};

// One group per top-level lot in tree order, then `racine`, for those having rows; rows of a lot
// no longer in the tree belong to no group. Never fails.
std::vector<GroupeBudget> groupesBudget(const prix::StructureMetre& structure,
                                        std::span<const LigneBudget> lignes);

struct TotauxBudget {
  Decimal budget;
  Decimal reel;
  Decimal projete;      // row by row, the larger of actual and budget
  Decimal depassement;  // projete − budget: the margin the overruns cost
  Decimal margePrevue;
  Decimal margeProjetee;
};

// Never fails.
TotauxBudget totauxBudget(std::span<const LigneBudget> lignes, const Decimal& marche);

// The budget view's figures: {devise, decimales, marche, lots, budget, lignes (with their
// consommation), groupes, totaux}; the contract amount is the DQE total, 0 when it cannot be
// computed. Never fails.
Json calculBudget(const prix::ContexteProjet& contexte, std::span<const CoutReel> couts);

}  // namespace korvane::budget
