#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "korvane/valeurs/limbe.hpp"

namespace korvane::valeurs {

// The one error kind of calculations, carrying a French message. Callers computing a line, an
// item or a total catch it and mark the result as not counted.
class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exact decimal number: 40 significant digits; every result of + − × ÷ is rounded to 40
// significant digits half-up (ties away from zero). Negative zero does not exist.
//
// Range: magnitudes below 10^1000. Below 10^-999 a value keeps fewer significant digits, its
// last digit never beyond the 1038th decimal place (smaller results round to that place, so
// they may become 0). A result of 10^1000 or more throws CalcError "Nombre trop grand". Every
// canonical text is thus at most 1041 characters long, and longer texts are refused.
class Decimal {
 public:
  static constexpr int chiffresSignificatifs = 40;
  static constexpr int exposantMax = 999;   // of the leading digit
  static constexpr int exposantMin = -999;  // of the leading digit while all 40 digits are kept
  static constexpr int exposantMinimal = exposantMin - chiffresSignificatifs + 1;  // last digit
  static constexpr std::size_t longueurTexteMax = 1100;

  constexpr Decimal() = default;
  explicit Decimal(std::int64_t valeur);
  // mantisse × 10^exposant; throws CalcError "Nombre trop grand" from 10^1000 on, and rounds to
  // 0 below the smallest place.
  static Decimal depuisMantisse(std::int64_t mantisse, int exposant);

  // Reads plain decimal notation (optional "-", digits, optional "." and digits; no exponent,
  // no grouping; surrounding whitespace ignored), rounded to 40 digits; throws CalcError
  // "Valeur décimale vide" for an empty or blank text and "Valeur décimale invalide : " + text
  // for anything else, including texts longer than longueurTexteMax or out of range.
  static Decimal depuisTexte(std::string_view texte);

  // Canonical text: plain notation, "." separator, no trailing zeros or point, "0" for zero.
  [[nodiscard]] std::string texte() const;

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Throws CalcError "Division par zéro" when b is zero.
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b);

  [[nodiscard]] bool estZero() const;
  [[nodiscard]] int signe() const;  // -1, 0 or 1
  [[nodiscard]] Decimal valeurAbsolue() const;

  // Rounded half-up to `decimales` places (0 or more; never fails).
  [[nodiscard]] Decimal arrondi(int decimales) const;
  // Smallest integer not below / largest integer not above / integer part towards zero.
  [[nodiscard]] Decimal plafond() const;
  [[nodiscard]] Decimal plancher() const;
  [[nodiscard]] Decimal partieEntiere() const;
  // The value as an integer when it is one and fits in 64 bits.
  [[nodiscard]] std::optional<std::int64_t> versEntier() const;

 private:
  // value = ±coefficient_ × 10^exposant_; the coefficient stays below 10^40 < 2^133, so these
  // machine words (least significant first) hold it and no operation allocates.
  static constexpr std::size_t limbesCoefficient =
      (133 + std::numeric_limits<Limbe>::digits - 1) / std::numeric_limits<Limbe>::digits;
  using Coefficient = std::array<Limbe, limbesCoefficient>;
  struct Calcul;  // the arithmetic, kept out of this header

  Coefficient coefficient_{};
  std::int32_t exposant_ = 0;
  bool negatif_ = false;
};

// versDecimal: canonical text to decimal; the errors of Decimal::depuisTexte.
Decimal versDecimal(std::string_view texte);

// arrondirDecimales: throws CalcError "Nombre de décimales invalide : " + n when n < 0.
Decimal arrondirDecimales(const Decimal& valeur, std::int64_t decimales);

}  // namespace korvane::valeurs
