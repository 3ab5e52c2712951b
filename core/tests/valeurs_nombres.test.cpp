// A number written as text reads, without a double where it can, exactly as its double does.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "korvane/valeurs/nombres.hpp"

namespace {

using korvane::valeurs::nombreEcritEnTexte;
using korvane::valeurs::nombreEnTexte;

// The reference path: strtod rounds to the nearest double, then nombreEnTexte prints it. strtod
// stops at the first character it cannot use, so "12abc" reads as 12 and "abc" as 0;
// nombreEcritEnTexte must agree on these too.
std::string parDouble(const std::string& ecrit) {
  return nombreEnTexte(std::strtod(ecrit.c_str(), nullptr));
}

std::string imprime(const char* format, double valeur) {
  std::array<char, 64> tampon{};
  // 64 bytes easily hold the longest output of the formats used below.
  std::snprintf(tampon.data(), tampon.size(), format, valeur);  // NOLINT(*-vararg)
  return tampon.data();
}

TEST(NombresEcrits, SeLisentCommeLeurDouble) {
  for (const char* ecrit :
       {"5.0999999999999996", "-2.7755575615628914E-17", "1E+300", "1e-300",
        "0.1000000000000000055511151231257827", "1.0000000000000002", "12345678901234567890", "-0",
        "0.000", "1e-400", "1e400", "12abc", "abc", ".5", "5.", "1.99999999999999994",
        "9.9999999999999995", "0.30000000000000004", "123456789012345.5"}) {
    EXPECT_EQ(nombreEcritEnTexte(ecrit), parDouble(ecrit)) << ecrit;
  }
  std::mt19937_64 hasard(20261217);
  for (int essai = 0; essai < 100'000; ++essai) {
    // Random bit patterns cover every exponent, including subnormals; infinities and NaNs are
    // skipped.
    const double valeur = std::bit_cast<double>(hasard());
    if (!std::isfinite(valeur)) {
      continue;
    }
    // %.17g gives back the same double, %.16g may not, and %.18e and %.21G add digits past the
    // double's precision. Together they give inputs that land exactly on a double and just off it.
    for (const char* format : {"%.17g", "%.16g", "%.18e", "%.21G"}) {
      const auto ecrit = imprime(format, valeur);
      ASSERT_EQ(nombreEcritEnTexte(ecrit), parDouble(ecrit)) << ecrit;
    }
  }
  // digit strings of 16 to 24 digits around every rounding case, the point anywhere
  std::uniform_int_distribution<int> chiffre(0, 9);
  for (int essai = 0; essai < 100'000; ++essai) {
    // For example, essai 10 gives 17 digits, a point before the digit at index 10 and the exponent
    // e-20. A point at 0 gives a leading ".", as in ".5". Exponents run from -30 to 30.
    const auto longueur = 16 + static_cast<std::size_t>(essai % 9);
    const auto point = static_cast<std::size_t>(essai) % longueur;
    std::string ecrit;
    for (std::size_t i = 0; i < longueur; ++i) {
      if (i == point) {
        ecrit.push_back('.');
      }
      ecrit.push_back(static_cast<char>('0' + chiffre(hasard)));
    }
    ecrit.append("e").append(std::to_string(essai % 61 - 30));
    ASSERT_EQ(nombreEcritEnTexte(ecrit), parDouble(ecrit)) << ecrit;
  }
}

}  // namespace
