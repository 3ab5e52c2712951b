#pragma once

#include <cstddef>
#include <string_view>

#include "korvane/valeurs/decimal.hpp"

namespace korvane::metre {

// Bounds that keep any formula within a small, fixed amount of stack and memory.
inline constexpr std::size_t longueurMaxFormule = 2000;  // bytes of UTF-8
inline constexpr int imbricationMaxFormule = 100;  // parentheses and signs nested in one factor

// Value of a take-off formula: numbers with a comma or a point, + - * / ( ), x X × for *, ÷ for
// /, − for -, one optional leading "=". Throws CalcError with the French message of the fault
// ("Formule vide", "Nombre invalide : …", "Caractère non autorisé : …", "Symbole inattendu : …",
// "Formule incomplète", "Parenthèse fermante manquante", "Division par zéro", "Formule trop
// longue", "Formule trop imbriquée", or a range error of Decimal).
valeurs::Decimal evaluerFormule(std::string_view formule);

}  // namespace korvane::metre
