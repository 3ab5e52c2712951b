// The limb divisions behind decimal rounding, against Boost's own division on values built
// from edge limbs, where quotient estimates need their rare corrections.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <random>
#include <ranges>
#include <utility>

#include "../src/valeurs/division_limbe.hpp"

namespace {

namespace mp = boost::multiprecision;
using Entier =
    mp::number<mp::cpp_int_backend<320, 320, mp::unsigned_magnitude, mp::unchecked, void>>;
using korvane::valeurs::Limbe;

// Builds a value of `limbes` limbs, most significant first. About one limb in three is a random
// word; the rest are edge words: 0, 1, 2, all ones, all ones minus one, and the two words on
// either side of the top bit. Leading zero limbs make the value's used size smaller than `limbes`.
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

// The value's words, least significant first, and how many are in use.
std::pair<std::array<Limbe, 6>, unsigned> motsDe(const Entier& valeur) {
  // Words past the used size stay zero, so depuisLimbes can read all six words.
  std::array<Limbe, 6> mots{};
  const auto& backend = valeur.backend();
  std::copy_n(backend.limbs(), backend.size(), mots.begin());
  // Zero reports no words in use, whatever size the backend keeps for it.
  return {mots, valeur == 0 ? 0U : static_cast<unsigned>(backend.size())};
}

Entier depuisLimbes(const std::array<Limbe, 6>& mots) {
  Entier valeur = 0;
  for (const Limbe mot : mots | std::views::reverse) {
    valeur = (valeur << korvane::valeurs::division::bitsLimbe) | mot;
  }
  return valeur;
}

TEST(DivisionLimbe, DonneLeQuotientEtLeResteDeBoost) {
  std::mt19937_64 alea(7);
  for (int essai = 0; essai < 200'000; ++essai) {
    const Entier dividende = tirer(alea, 1 + static_cast<int>(alea() % 5));
    Entier diviseur = tirer(alea, 1 + static_cast<int>(alea() % 3));
    // Every drawn limb can be zero, so a zero divisor is replaced by 1.
    if (diviseur == 0) {
      diviseur = 1;
    }
    // `quotient` starts as the dividend's words and is divided in place. Both routines leave the
    // quotient in it.
    auto [quotient, taille] = motsDe(dividende);
    const auto [motsDiviseur, tailleDiviseur] = motsDe(diviseur);
    // A one-word divisor goes through diviser, whose returned remainder is also checked; longer
    // divisors go through diviserLong, whose remainder is not checked here.
    if (tailleDiviseur == 1) {
      const auto reste = korvane::valeurs::division::diviser(
          quotient.data(), taille, korvane::valeurs::division::Diviseur(motsDiviseur.front()));
      ASSERT_TRUE(Entier(reste) == dividende % diviseur) << "essai " << essai;
    } else {
      korvane::valeurs::division::diviserLong<7>(quotient.data(), taille, motsDiviseur.data(),
                                                 tailleDiviseur);
    }
    // All six words are compared, so every word past the quotient must also be left zero.
    ASSERT_TRUE(depuisLimbes(quotient) == dividende / diviseur) << "essai " << essai;
  }
}

}  // namespace
