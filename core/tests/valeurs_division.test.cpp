// The limb divisions behind decimal rounding, against Boost's own division on values built
// from edge limbs, where quotient estimates need their rare corrections.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "../src/valeurs/division_limbe.hpp"

namespace {

namespace mp = boost::multiprecision;
using Entier =
    mp::number<mp::cpp_int_backend<320, 320, mp::unsigned_magnitude, mp::unchecked, void>>;
using korvane::valeurs::division::Limbe;

Entier tirer(std::mt19937_64& alea, int limbes) {
  constexpr Limbe tout = ~Limbe{0};
  const std::array<Limbe, 7> remarquables{0, 1, 2, tout, tout - 1, tout / 2, tout / 2 + 1};
  Entier valeur = 0;
  for (int i = 0; i < limbes; ++i) {
    const Limbe limbe = alea() % 3 == 0 ? alea() : remarquables.at(alea() % remarquables.size());
    valeur = (valeur << korvane::valeurs::division::bitsLimbe) | limbe;
  }
  return valeur;
}

TEST(DivisionLimbe, DonneLeQuotientEtLeResteDeBoost) {
  std::mt19937_64 alea(7);
  for (int essai = 0; essai < 200'000; ++essai) {
    const Entier dividende = tirer(alea, 1 + static_cast<int>(alea() % 5));
    Entier diviseur = tirer(alea, 1 + static_cast<int>(alea() % 3));
    if (diviseur == 0) {
      diviseur = 1;
    }
    Entier quotient = dividende;
    if (diviseur.backend().size() == 1) {
      const auto reste = korvane::valeurs::division::diviser(
          quotient, korvane::valeurs::division::Diviseur(*diviseur.backend().limbs()));
      ASSERT_TRUE(Entier(reste) == dividende % diviseur) << "essai " << essai;
    } else {
      korvane::valeurs::division::diviserLong(quotient, diviseur);
    }
    ASSERT_TRUE(quotient == dividende / diviseur) << "essai " << essai;
  }
}

}  // namespace
