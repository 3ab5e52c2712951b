#pragma once

// Division of a Boost fixed-width unsigned integer by a divisor that fits one limb, through the
// divisor's precomputed reciprocal (Möller and Granlund, "Improved division by invariant
// integers", 2011): a multiplication per limb where the plain route pays a two-limb division,
// a slow instruction natively and a library call in WebAssembly.
#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <limits>

namespace korvane::valeurs::division {

using Limbe = boost::multiprecision::limb_type;
using DoubleLimbe = boost::multiprecision::double_limb_type;
inline constexpr int bitsLimbe = std::numeric_limits<Limbe>::digits;

struct Diviseur {
  Limbe normalise;  // shifted so that its top bit is set
  Limbe inverse;    // floor((2^(2w) − 1) / normalise) − 2^w
  int decalage;

  explicit Diviseur(Limbe valeur)
      : normalise(valeur << std::countl_zero(valeur)),
        inverse(static_cast<Limbe>(~DoubleLimbe{0} / normalise)),
        decalage(std::countl_zero(valeur)) {}
};

// (haut:bas) / d for haut < d: the quotient limb, the remainder in `haut`.
inline Limbe diviserDeuxLimbes(Limbe& haut, Limbe bas, const Diviseur& d) {
  const DoubleLimbe produit = static_cast<DoubleLimbe>(d.inverse) * haut +
                              ((static_cast<DoubleLimbe>(haut) << bitsLimbe) | bas);
  auto quotient = static_cast<Limbe>(produit >> bitsLimbe) + 1;
  const auto basProduit = static_cast<Limbe>(produit);
  Limbe reste = bas - quotient * d.normalise;
  if (reste > basProduit) {
    --quotient;
    reste += d.normalise;
  }
  if (reste >= d.normalise) {
    ++quotient;
    reste -= d.normalise;
  }
  haut = reste;
  return quotient;
}

// n ← floor(n / d); returns n mod d. The dividend is shifted as d was, limb by limb on the fly.
template <typename Entier>
Limbe diviser(Entier& n, const Diviseur& d) {
  auto& entier = n.backend();
  Limbe* limbes = entier.limbs();
  const int s = d.decalage;
  const auto decale = [&](unsigned i) -> Limbe {
    const Limbe bas = i > 0 && s > 0 ? limbes[i - 1] >> (bitsLimbe - s) : 0;
    return (limbes[i] << s) | bas;
  };
  const unsigned taille = entier.size();
  Limbe reste = s > 0 ? limbes[taille - 1] >> (bitsLimbe - s) : 0;
  for (unsigned i = taille; i-- > 0;) {
    const Limbe morceau = decale(i);
    limbes[i] = diviserDeuxLimbes(reste, morceau, d);
  }
  entier.normalize();
  return reste >> s;
}

}  // namespace korvane::valeurs::division
