#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvane/dqe/totaux.hpp"
#include "korvane/prix/contexte.hpp"

namespace korvane::dqe {

using prix::Json;

// The bill of quantities of a project as it stands (`resumeDqe`).
struct ResumeDqe {
  TotauxDqe dqe;
  std::string devise;
  int decimales = 0;
  std::string tauxTva;
  int postes = 0;
  std::vector<ValeursPoste> valeurs;  // quantity and unit price used, per element
};

// The quantity and unit price of every item of the project, aligned on its elements. Never
// fails.
std::vector<ValeursPoste> valeursPostes(const prix::ContexteProjet& contexte);

// None when the take-off has nothing at its top level, or when an item quantity or the VAT rate
// is negative or the rate unreadable. Never fails otherwise.
std::optional<ResumeDqe> resumeDqe(const prix::ContexteProjet& contexte);

// {dqe: {montants, sousTotaux, totalHt, tva, totalTtc, postesIncomplets}, devise, postes, pus,
// quantites}, maps keyed by id.
Json versJson(const ResumeDqe& resume, const prix::StructureMetre& structure);

// An element's index in an earlier state of the project (none: not there, or of another kind).
// Empty when the elements are those of the earlier state, at the same indexes.
using RangAvant = std::function<std::optional<std::size_t>(std::size_t)>;

// versJson holding, of the maps keyed by id, only the entries that differ from the earlier state
// `avant` (every entry of an element it did not have), and `postesIncomplets` only when the list
// changed.
Json changementsJson(const ResumeDqe& resume, const prix::StructureMetre& structure,
                     const ResumeDqe& avant, const RangAvant& rangAvant);

}  // namespace korvane::dqe
