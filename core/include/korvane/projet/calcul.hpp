#pragma once

#include <string_view>

#include "korvane/prix/contexte.hpp"

namespace korvane::projet {

using prix::Json;

// Everything a project view shows, from one state of its records and the current date-time: item
// quantities, costs, K and prices, totals and margin, site costs, the bill of quantities and its
// document model, the checks, the summary, the progress path and the next step. Throws
// appel::EntreeInvalide for a malformed take-off tree or an unreadable `maintenant`; anything that
// cannot be computed comes back marked.
Json calculProjet(const prix::EntreesProjet& entrees, std::string_view maintenant);

}  // namespace korvane::projet
