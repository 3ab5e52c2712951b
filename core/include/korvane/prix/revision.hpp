#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "korvane/valeurs/decimal.hpp"

namespace korvane::prix {

using valeurs::Decimal;

// The factor of a revision by a percentage: 1 + pourcent / 100, as the mark-ups compute it.
// Throws CalcError when the percentage does not read or is blank.
Decimal facteurRevision(std::string_view pourcent);

// A price revised: the old one times the factor, exact, rounded half-up to `decimales`. None when
// the old price does not read, the new one is 0 or less or out of range (the price is then left
// alone).
std::optional<Decimal> prixRevise(std::string_view ancien, const Decimal& facteur,
                                  std::int64_t decimales);

}  // namespace korvane::prix
