#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "korvane/metre/arbre.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::metre {

// A signed product of a developed formula.
struct Terme {
  int signe = 1;  // +1 or -1
  std::vector<valeurs::Decimal> facteurs;
};

inline constexpr std::size_t termesMaxDeveloppement = 60;

// Strict reading of an imported formula (numbers, + - * ( ), blanks removed), its products
// distributed over its sums. Never throws: nothing for any other character, a division, an
// unused token, more than termesMaxDeveloppement terms in a sum or a product, or a formula
// beyond the bounds of evaluerFormule.
std::optional<std::vector<Terme>> developperFormule(std::string_view formule);

// Sum over the terms of sign × product of factors (1 for no factor). Throws CalcError
// "Nombre trop grand" when a product leaves the decimal range.
valeurs::Decimal sommeTermes(std::span<const Terme> termes);

// Take-off lines that explain an imported quantity by its formula, one per term, dimensions
// filled as the unit uses them. Never throws: nothing when the formula or the quantity is
// missing, does not develop, is a plain number, or does not give the quantity at 6 decimals.
std::optional<std::vector<ChampsLigne>> lignesDepuisFormule(std::string_view formule,
                                                            std::string_view unite,
                                                            std::string_view quantite);

}  // namespace korvane::metre
