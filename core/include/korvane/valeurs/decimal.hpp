#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane::valeurs {

// The one error kind of calculations, carrying a French message. Callers computing a line, an
// item or a total catch it and mark the result as not counted.
class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exact decimal number: 40 significant digits; every result of + − × ÷ is rounded to 40
// significant digits half-up (ties away from zero). Negative zero does not exist.
class Decimal {
 public:
  static constexpr int chiffresSignificatifs = 40;

  constexpr Decimal() = default;
  explicit Decimal(std::int64_t entier);

  // Reads plain decimal notation (optional "-", digits, optional "." and digits; no exponent,
  // no grouping); throws CalcError "Valeur décimale vide" for an empty or blank text and
  // "Valeur décimale invalide : " + text for anything else that is not such a number.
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
  // Representation: value = coefficient × 10^exposant, coefficient below 10^40 in magnitude.
  using Entier = boost::multiprecision::int256_t;
  Entier coefficient_ = 0;
  std::int32_t exposant_ = 0;
};

// versDecimal: canonical text to decimal; the errors of Decimal::depuisTexte.
Decimal versDecimal(std::string_view texte);

// arrondirDecimales: throws CalcError "Nombre de décimales invalide : " + n when n < 0.
Decimal arrondirDecimales(const Decimal& valeur, std::int64_t decimales);

}  // namespace korvane::valeurs
