/*
 * Checks the decimal type behind `versDecimal`, `Decimal` and `arrondirDecimales`: parsing and
 * canonical text, arithmetic rounded to 40 significant digits with ties going away from zero,
 * bounds on magnitude and text length, comparison, rounding to a number of places, integer parts
 * and conversion to `int64_t`. Every value enters through the `d` helper. Failures are checked
 * through `erreurDe`, which turns a thrown `CalcError` into its message so tests can compare the
 * exact wording. The parameterised suite feeds rows of `Operation` through one test that
 * dispatches on the operator character.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "korvane/valeurs/decimal.hpp"

namespace {

using korvane::valeurs::arrondirDecimales;
using korvane::valeurs::CalcError;
using korvane::valeurs::Decimal;
using korvane::valeurs::versDecimal;

// Shorthand so table rows and expectations can stay as plain C strings.
Decimal d(const char* texte) { return versDecimal(texte); }

// Returns the `CalcError` message, or a sentinel text when nothing throws, so a missing error
// shows up as a readable mismatch. Exceptions of other types are not caught and propagate.
std::string erreurDe(auto&& calcul) {
  try {
    calcul();
  } catch (const CalcError& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

// One table row: both operands and the expected result as text, with the operator as a single
// character.
struct Operation {
  const char* a;
  char operateur;
  const char* b;
  const char* attendu;
};

// Found by GoogleTest through argument lookup to name each parameter in test output; it prints
// only the operation, not the expected text.
void PrintTo(const Operation& o, std::ostream* flux) {
  *flux << o.a << ' ' << o.operateur << ' ' << o.b;
}

class Arithmetique : public testing::TestWithParam<Operation> {};

TEST_P(Arithmetique, ArronditA40ChiffresDemiVersLeHaut) {
  const auto& [a, operateur, b, attendu] = GetParam();
  Decimal resultat;
  // Any character other than `+`, `-` and `*` divides, so `/` reaches the default branch.
  switch (operateur) {
    case '+':
      resultat = d(a) + d(b);
      break;
    case '-':
      resultat = d(a) - d(b);
      break;
    case '*':
      resultat = d(a) * d(b);
      break;
    default:
      resultat = d(a) / d(b);
      break;
  }
  EXPECT_EQ(resultat.texte(), attendu) << a << ' ' << operateur << ' ' << b;
}

// Worked case: 1 − 6×10⁻⁴¹ is forty nines then 4 in the 41st digit, which rounds down to forty
// nines. With 5×10⁻⁴¹ the 41st digit is an exact 5, so the result rounds up to 1. The square of
// 99999999999999999999.99999999999999999999 is 10⁴⁰ − 2 + 10⁻⁴⁰, which keeps only its 40 integer
// digits.
INSTANTIATE_TEST_SUITE_P(
    Decimal, Arithmetique,
    testing::Values(Operation{"0.1", '+', "0.2", "0.3"},
                    Operation{"1", '/', "3", "0.3333333333333333333333333333333333333333"},
                    Operation{"2", '/', "3", "0.6666666666666666666666666666666666666667"},
                    Operation{"-2", '/', "3", "-0.6666666666666666666666666666666666666667"},
                    Operation{"1", '/', "4", "0.25"}, Operation{"1.5", '-', "1.5", "0"},
                    Operation{"-1.5", '+', "1.5", "0"}, Operation{"0", '*', "-3", "0"},
                    // A tie at the 41st digit goes away from zero, in both signs.
                    Operation{"1234567890123456789012345678901234567890", '+', "0.5",
                              "1234567890123456789012345678901234567891"},
                    Operation{"-1234567890123456789012345678901234567890", '-', "0.5",
                              "-1234567890123456789012345678901234567891"},
                    Operation{"1234567890123456789012345678901234567890", '+', "0.4999999999",
                              "1234567890123456789012345678901234567890"},
                    // A carry through all 40 digits adds a place.
                    Operation{"9999999999999999999999999999999999999999", '+', "0.5",
                              "10000000000000000000000000000000000000000"},
                    // A term far below the other's last digit leaves it unchanged, even when
                    // subtracted from a power of ten.
                    Operation{"1", '-',
                              "0.000000000000000000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000001",
                              "1"},
                    Operation{"1", '-', "0.0000000000000000000000000000000000000005",
                              "0.9999999999999999999999999999999999999995"},
                    Operation{"1", '-', "0.00000000000000000000000000000000000000006",
                              "0.9999999999999999999999999999999999999999"},
                    Operation{"1", '-', "0.00000000000000000000000000000000000000005", "1"},
                    Operation{"99999999999999999999.99999999999999999999", '*',
                              "99999999999999999999.99999999999999999999",
                              "9999999999999999999999999999999999999998"},
                    // Exact ties 80 and 79 digits long: 5 × 10^39 keeps its zeros as digits.
                    Operation{"5000000000000000000000000000000000000000", '*',
                              "1234567890123456789012345678901234567891",
                              "6172839450617283945061728394506172839455000000000000000000000000"
                              "000000000000000"},
                    Operation{"500000000000000000000000000000000000000", '*',
                              "1234567890123456789012345678901234567891",
                              "6172839450617283945061728394506172839455000000000000000000000000"
                              "00000000000000"},
                    Operation{"-4999999999999999999999999999999999999999", '*',
                              "1234567890123456789012345678901234567891",
                              "-617283945061728394506172839450617283945400000000000000000000000"
                              "0000000000000000"},
                    Operation{"0.0000000000000000000000000000000000000001", '*', "0.001",
                              "0.0000000000000000000000000000000000000000001"},
                    Operation{"7", '/', "0.0007", "10000"}));

// `tete` followed by `longueur` times `suite`.
std::string chiffresDe(char tete, std::size_t longueur, char suite) {
  // Builds `longueur + 1` characters; for example `chiffresDe('5', 2, '0')` gives "500".
  std::string texte(longueur + 1, suite);
  texte.front() = tete;
  return texte;
}

// Rounding drops from 1 to 40 digits of an exact sum, through every division route: an exact
// tie goes up, one unit below it goes down, and a carry through all 40 digits adds a place.
TEST(Decimal, ArronditAuDemiQuelQueSoitLeNombreDeChiffresRetires) {
  const std::string chiffres = "1234567890123456789012345678901234567891";
  const std::string suivants = "1234567890123456789012345678901234567892";
  const std::string neufs(40, '9');
  // For `retires` = 3 the sum is the 40 digits ending in 891, then "000", plus 500. The dropped
  // "500" is an exact tie, so the result ends in 892000. Adding 499 instead ends in 891499, which
  // rounds back to 891000.
  for (std::size_t retires = 1; retires <= 40; ++retires) {
    const std::string zeros(retires, '0');
    const Decimal demi = d(chiffresDe('5', retires - 1, '0').c_str());
    const Decimal sousLeDemi = d(chiffresDe('4', retires - 1, '9').c_str());
    EXPECT_EQ((d((chiffres + zeros).c_str()) + demi).texte(), suivants + zeros) << retires;
    EXPECT_EQ((d((chiffres + zeros).c_str()) + sousLeDemi).texte(), chiffres + zeros) << retires;
    // Subtracting the negated half must behave like adding it. Forty nines then a 5 carries into a
    // 1 followed by 40 + `retires` zeros.
    EXPECT_EQ((d((neufs + zeros).c_str()) - -demi).texte(), chiffresDe('1', 40 + retires, '0'))
        << retires;
  }
}

TEST(Decimal, LitEtEcritLeTexteCanonique) {
  // A negative zero, however it is written, prints without its sign.
  EXPECT_EQ(d("-0").texte(), "0");
  EXPECT_EQ(d("-0.000").texte(), "0");
  EXPECT_EQ(d("007.50").texte(), "7.5");
  EXPECT_EQ(d(".5").texte(), "0.5");
  EXPECT_EQ(d("5.").texte(), "5");
  // Surrounding spaces are accepted, but trailing zeros of an integer are kept, unlike those after
  // the point.
  EXPECT_EQ(d(" 12 ").texte(), "12");
  EXPECT_EQ(d("1200").texte(), "1200");
  EXPECT_EQ(d("-0.00012").texte(), "-0.00012");
  // Beyond 40 significant digits the text is rounded half-up.
  EXPECT_EQ(d("1.23456789012345678901234567890123456789049").texte(),
            "1.23456789012345678901234567890123456789");
  EXPECT_EQ(d("1.23456789012345678901234567890123456789050").texte(),
            "1.234567890123456789012345678901234567891");
  // Converts the one `int64_t` whose magnitude has no positive `int64_t` counterpart.
  EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).texte(), "-9223372036854775808");
}

TEST(Decimal, RefuseCeQuiNEstPasUnNombreEnNotationSimple) {
  // Text that is only spaces gets its own message rather than echoing the text.
  EXPECT_EQ(erreurDe([] { d("  "); }), "Valeur décimale vide");
  for (const char* texte :
       {"1e3", "+1", "1,5", "1 000", "-", ".", "1.2.3", "Infinity", "NaN", "0x10", "--1"}) {
    EXPECT_EQ(erreurDe([&] { d(texte); }), std::string("Valeur décimale invalide : ") + texte);
  }
  // An absurdly long text is refused without being read, and the message stays short.
  const std::string long_(100'000, '1');
  const std::string message = erreurDe([&] { versDecimal(long_); });
  // The message begins with the rejected text but is capped, so its total length stays under 100
  // bytes.
  EXPECT_TRUE(message.starts_with("Valeur décimale invalide : 111")) << message;
  EXPECT_LT(message.size(), 100U);
}

TEST(Decimal, BorneLesGrandeursEtLaLongueurDuTexte) {
  // Forty nines followed by `exposantMax - 39` zeros puts the leading digit at place
  // `exposantMax`. This is the largest value the test expects to read back unchanged, and
  // multiplying it by 10 must overflow.
  const std::string plusGrand = std::string(40, '9') + std::string(Decimal::exposantMax - 39, '0');
  EXPECT_EQ(d(plusGrand.c_str()).texte(), plusGrand);
  // 1000 nines round up to 10^1000.
  std::string puissanceMille(1001, '0');
  puissanceMille[0] = '1';
  for (const std::string& horsLimites : {puissanceMille, std::string(1000, '9')}) {
    // Compares only the fixed message prefix, ignoring the echoed text.
    EXPECT_EQ(erreurDe([&] { d(horsLimites.c_str()); }).substr(0, 28),
              "Valeur décimale invalide : ");
  }
  EXPECT_EQ(erreurDe([&] { (void)(d(plusGrand.c_str()) * Decimal(10)); }), "Nombre trop grand");

  // Below 10^-999 digits are lost from the right, down to the 1038th place, then 0.
  const std::string minuscule = "0." + std::string(1037, '0') + "1";
  EXPECT_EQ(d(minuscule.c_str()).texte(), minuscule);
  // Half of the smallest value is 5 in the 1039th place, an exact tie, so it rounds back up to a 1
  // in the 1038th place. A third lies below the tie and becomes 0.
  EXPECT_EQ((d(minuscule.c_str()) / Decimal(2)).texte(), minuscule);
  EXPECT_EQ((d(minuscule.c_str()) / Decimal(3)).texte(), "0");
  // The negative text is 1 sign + "0." + 1037 zeros + "1" = 1041 characters, and it must also fit
  // under `longueurTexteMax`.
  EXPECT_EQ(d(("-" + minuscule).c_str()).texte().size(), 1041U);
  EXPECT_LE(("-" + minuscule).size(), Decimal::longueurTexteMax);
}

TEST(Decimal, DiviserParZeroEchoue) {
  // A default-built `Decimal` is zero, and a zero written with extra places is refused too.
  EXPECT_EQ(erreurDe([] { (void)(Decimal(1) / Decimal()); }), "Division par zéro");
  EXPECT_EQ(erreurDe([] { (void)(Decimal() / d("0.000")); }), "Division par zéro");
}

TEST(Decimal, ComparePourLaValeurQuelQueSoitLExposant) {
  // Equality goes by value, so trailing zeros and the internal exponent do not matter.
  EXPECT_EQ(d("2.50"), d("2.5"));
  // 1/4 is exactly 0.25, so multiplying back gives exactly 1.
  EXPECT_EQ(Decimal(1) / Decimal(4) * Decimal(4), Decimal(1));
  EXPECT_LT(d("-3"), d("-2.9999"));
  EXPECT_LT(d("-0.1"), Decimal());
  EXPECT_GT(d("10"), d("9.999999999999999999999999999999999999999"));
  EXPECT_LT(d("0.00001"), d("0.0001"));
  EXPECT_EQ(d("-5").signe(), -1);
  EXPECT_EQ(d("-5").valeurAbsolue(), Decimal(5));
  // Negating zero must not produce "-0".
  EXPECT_EQ((-Decimal()).texte(), "0");
}

TEST(Decimal, ArronditAUnNombreDeDecimales) {
  // Ties at the kept place go away from zero, and a negative that rounds to zero prints without a
  // sign.
  EXPECT_EQ(arrondirDecimales(d("2.5"), 0).texte(), "3");
  EXPECT_EQ(arrondirDecimales(d("-2.5"), 0).texte(), "-3");
  EXPECT_EQ(arrondirDecimales(d("-0.4"), 0).texte(), "0");
  // 1.005 is held exactly, so the tie rounds up to 1.01.
  EXPECT_EQ(arrondirDecimales(d("1.005"), 2).texte(), "1.01");
  EXPECT_EQ(arrondirDecimales(d("0.0005"), 3).texte(), "0.001");
  EXPECT_EQ(arrondirDecimales(d("0.00049"), 3).texte(), "0");
  EXPECT_EQ(arrondirDecimales(d("0.9999"), 3).texte(), "1");
  // A huge place count leaves the value as is, and integer digits are never rounded.
  EXPECT_EQ(arrondirDecimales(d("123.456"), 1'000'000'000'000).texte(), "123.456");
  EXPECT_EQ(arrondirDecimales(d("1250"), 0).texte(), "1250");
  // A negative place count throws, with the count in the message.
  EXPECT_EQ(erreurDe([] { arrondirDecimales(d("1"), -1); }), "Nombre de décimales invalide : -1");
}

// `plafond` rounds up, `plancher` rounds down and `partieEntiere` drops the fraction toward zero.
// For −2.1 these give −2, −3 and −2.
TEST(Decimal, PartiesEntieres) {
  struct Cas {
    const char* valeur;
    const char* plafond;
    const char* plancher;
    const char* partie;
  };
  for (const auto& [valeur, plafond, plancher, partie] :
       {Cas{"2.1", "3", "2", "2"}, Cas{"-2.1", "-2", "-3", "-2"}, Cas{"-0.5", "0", "-1", "0"},
        Cas{"0.5", "1", "0", "0"}, Cas{"4", "4", "4", "4"}, Cas{"0.0001", "1", "0", "0"}}) {
    EXPECT_EQ(d(valeur).plafond().texte(), plafond) << valeur;
    EXPECT_EQ(d(valeur).plancher().texte(), plancher) << valeur;
    EXPECT_EQ(d(valeur).partieEntiere().texte(), partie) << valeur;
  }
}

TEST(Decimal, VersEntierSeulementPourUnEntierSur64Bits) {
  // Trailing fractional zeros do not stop conversion, while any nonzero fraction or magnitude
  // beyond `int64_t` gives `std::nullopt`.
  EXPECT_EQ(d("42.000").versEntier(), 42);
  EXPECT_EQ(d("-9223372036854775808").versEntier(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(d("9223372036854775807").versEntier(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(d("9223372036854775808").versEntier(), std::nullopt);
  EXPECT_EQ(d("1.5").versEntier(), std::nullopt);
  EXPECT_EQ(d("0.1").versEntier(), std::nullopt);
  // 3×10²⁰ exceeds the `int64_t` maximum of about 9.22×10¹⁸.
  EXPECT_EQ((Decimal(3) * d("100000000000000000000")).versEntier(), std::nullopt);
}

}  // namespace
