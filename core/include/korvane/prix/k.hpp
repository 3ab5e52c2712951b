#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvane/prix/lecture.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::prix {

using valeurs::Decimal;

// The five percentages of K as stored texts (an empty text reads as 0).
struct PourcentsK {
  std::string fraisChantier;
  std::string fraisGeneraux;
  std::string fraisAdministratifs;
  std::string aleas;
  std::string benefice;

  friend bool operator==(const PourcentsK&, const PourcentsK&) = default;
};

// The stored percentages overlaid on `base`: a name present in `stocke` wins. Never fails.
PourcentsK lirePourcentsK(const Json& stocke, const PourcentsK& base);
Json versJson(const PourcentsK& pourcents);

struct FractionsK {
  Decimal fraisChantier;
  Decimal fraisGeneraux;
  std::optional<Decimal> fraisAdministratifs;  // absent counts 0
  Decimal aleas;
  Decimal benefice;
};

// Each text read with lireNombre and divided by 100; throws CalcError for an unreadable text.
FractionsK pourcentsVersFractions(const PourcentsK& pourcents);

struct FractionK {
  Decimal numerateur;    // 1 + site costs
  Decimal denominateur;  // 1 − the four percentages of the selling price
};

// Throws CalcError for a negative cost percentage or a denominator of 0 or less.
FractionK fractionK(const FractionsK& fractions);

// K = numerator ÷ denominator; the errors of fractionK.
Decimal valeurK(const FractionsK& fractions);

// 1 − 1/K; throws CalcError when K is 0.
Decimal margeDeK(const Decimal& k);

// The profit fraction giving exactly the target K (read with lireNombre) with the other four
// fractions; throws CalcError when K does not read as a number above 0.
Decimal beneficePourK(std::string_view k, const FractionsK& autres);

struct Arrondi {
  std::string pas = "1";
  std::string sens = "proche";  // or "superieur"

  friend bool operator==(const Arrondi&, const Arrondi&) = default;
};

Arrondi lireArrondi(const Json& stocke);
Json versJson(const Arrondi& arrondi);

// The value rounded to the step (ceiling with "superieur", else half-up); throws CalcError when
// the step does not read as a number above 0.
Decimal arrondirPrix(const Decimal& valeur, const Arrondi& arrondi);

struct PrixUnitaire {
  Decimal k;
  Decimal numerateur;
  Decimal denominateur;
  Decimal puExact;
  Decimal pu;
  Decimal marge;

  friend bool operator==(const PrixUnitaire&, const PrixUnitaire&) = default;
};

// Selling unit price of a direct cost; the errors of fractionK and arrondirPrix.
PrixUnitaire prixUnitaire(const Decimal& debourse, const FractionsK& fractions,
                          const Arrondi& arrondi);

Json versJson(const PrixUnitaire& prix);

}  // namespace korvane::prix
