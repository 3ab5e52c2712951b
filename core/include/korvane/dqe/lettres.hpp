#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvane/valeurs/decimal.hpp"

namespace korvane::dqe {

using valeurs::Decimal;

// A whole number in words, in French for "fr" and in English for any other language; throws
// CalcError "Seul un entier positif s'écrit en lettres" for a negative or fractional value.
std::string montantEnLettres(const Decimal& nombre, std::string_view langue);

// An amount in words with its currency, the part a sentence such as "Arrêté le présent devis à
// la somme de …" takes: `entier` is the whole part in words followed by the currency name (in
// French with "de" or "d'" after an exact million, milliard or billion), `centimes` the words of
// the cents when the currency has decimals and they are not 0.
struct MontantEnDevise {
  std::string entier;
  std::optional<std::string> centimes;
};

// Throws CalcError "Seul un entier positif s'écrit en lettres" for a negative amount.
MontantEnDevise montantEnDevise(const Decimal& montant, std::string_view nomDevise, int decimales,
                                std::string_view langue);

}  // namespace korvane::dqe
