#pragma once

// Division of unsigned integers held in machine words (least significant first) by a divisor
// that fits one word, through the divisor's precomputed reciprocal (Möller and Granlund,
// "Improved division by invariant integers", 2011): a multiplication per word where the plain
// route pays a double-word division, a slow instruction natively and a library call in
// WebAssembly. Divisors of several words go through Knuth's algorithm D on the same estimates.
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <type_traits>

#include "korvane/valeurs/limbe.hpp"

namespace korvane::valeurs::division {

inline constexpr int bitsLimbe = std::numeric_limits<Limbe>::digits;

// floor((2^(2w) − 1) / d) − 2^w for d with its top bit set: the quotient of (~d : ~0) by d,
// whose high word is below d. On x86-64 that is one instruction, where the compiler's route for
// a double-word division is a library call.
constexpr Limbe reciproque(Limbe d) {
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
  if (!std::is_constant_evaluated()) {
    Limbe quotient = 0;
    Limbe reste = 0;
    asm("divq %4" : "=a"(quotient), "=d"(reste) : "a"(~Limbe{0}), "d"(~d), "rm"(d));
    return quotient;
  }
#endif
  return static_cast<Limbe>(~DoubleLimbe{0} / d);
}

struct Diviseur {
  Limbe normalise;  // shifted so that its top bit is set
  Limbe inverse;    // floor((2^(2w) − 1) / normalise) − 2^w
  int decalage;

  constexpr explicit Diviseur(Limbe valeur)
      : normalise(valeur << std::countl_zero(valeur)),
        inverse(reciproque(normalise)),
        decalage(std::countl_zero(valeur)) {}
};

// (haut:bas) / d for haut < d: the quotient word, the remainder in `haut`.
inline Limbe diviserDeuxLimbes(Limbe& haut, Limbe bas, const Diviseur& d) {
  const DoubleLimbe produit = static_cast<DoubleLimbe>(d.inverse) * haut +
                              ((static_cast<DoubleLimbe>(haut) << bitsLimbe) | bas);
  auto quotient = static_cast<Limbe>(produit >> bitsLimbe) + 1;
  const auto basProduit = static_cast<Limbe>(produit);
  Limbe reste = bas - quotient * d.normalise;
  // Taken half of the time at random: a mask rather than a branch the processor would mispredict.
  const Limbe trop = Limbe{0} - static_cast<Limbe>(reste > basProduit);
  quotient += trop;
  reste += trop & d.normalise;
  if (reste >= d.normalise) [[unlikely]] {
    ++quotient;
    reste -= d.normalise;
  }
  haut = reste;
  return quotient;
}

// n ← floor(n / d) on its `taille` low words (the ones above being zero); returns n mod d. The
// dividend is shifted as d was, word by word on the fly.
inline Limbe diviser(Limbe* n, unsigned taille, const Diviseur& d) {
  if (taille == 0) {
    return 0;
  }
  const int s = d.decalage;
  const auto decale = [&](unsigned i) -> Limbe {
    const Limbe bas = i > 0 && s > 0 ? n[i - 1] >> (bitsLimbe - s) : 0;
    return (n[i] << s) | bas;
  };
  Limbe reste = s > 0 ? n[taille - 1] >> (bitsLimbe - s) : 0;
  for (unsigned i = taille; i-- > 0;) {
    const Limbe morceau = decale(i);
    n[i] = diviserDeuxLimbes(reste, morceau, d);
  }
  return reste >> s;
}

// n ← floor(n / d) for a divisor of two words or more whose top word is not zero (Knuth's
// algorithm D, each quotient word estimated with the reciprocal of the divisor's normalised top
// word); n has `tailleU` words in use, fewer than Capacite, and its words above stay zero.
template <unsigned Capacite>
void diviserLong(Limbe* n, unsigned tailleU, const Limbe* d, unsigned tailleV) {
  if (tailleU < tailleV) {
    std::fill(n, n + tailleU, Limbe{0});
    return;
  }
  // Both shifted so that the divisor's top word has its top bit set.
  const int s = std::countl_zero(d[tailleV - 1]);
  const auto decaler = [s](const Limbe* limbes, unsigned taille, Limbe* sortie) {
    for (unsigned i = taille; i-- > 0;) {
      const Limbe bas = i > 0 && s > 0 ? limbes[i - 1] >> (bitsLimbe - s) : 0;
      sortie[i] = (limbes[i] << s) | bas;
    }
  };
  std::array<Limbe, Capacite> stockageV{};
  std::array<Limbe, Capacite> stockageU{};
  Limbe* const v = stockageV.data();
  Limbe* const u = stockageU.data();
  decaler(d, tailleV, v);
  u[tailleU] = s > 0 ? n[tailleU - 1] >> (bitsLimbe - s) : 0;
  decaler(n, tailleU, u);

  const Limbe tete = v[tailleV - 1];
  const Limbe second = v[tailleV - 2];
  const Diviseur reciproque(tete);
  const unsigned m = tailleU - tailleV;
  std::fill(n + m + 1, n + tailleU, Limbe{0});
  for (unsigned j = m + 1; j-- > 0;) {
    Limbe* fenetre = u + j;
    Limbe estime = 0;
    Limbe reste = 0;
    bool resteDeborde = false;
    if (fenetre[tailleV] >= tete) {  // only equal: the estimate is capped
      estime = ~Limbe{0};
      reste = fenetre[tailleV - 1] + tete;
      resteDeborde = reste < tete;
    } else {
      reste = fenetre[tailleV];
      estime = diviserDeuxLimbes(reste, fenetre[tailleV - 1], reciproque);
    }
    // At most two corrections from the second word make the estimate exact or one too large.
    while (!resteDeborde &&
           static_cast<DoubleLimbe>(estime) * second >
               ((static_cast<DoubleLimbe>(reste) << bitsLimbe) | fenetre[tailleV - 2])) {
      --estime;
      reste += tete;
      resteDeborde = reste < tete;
    }
    // The running difference carries its borrow and the product's high word together, as a
    // signed double word.
    DoubleLimbeSigne retenue = 0;
    for (unsigned i = 0; i < tailleV; ++i) {
      const DoubleLimbe produit = static_cast<DoubleLimbe>(estime) * v[i];
      const DoubleLimbeSigne difference =
          static_cast<DoubleLimbeSigne>(fenetre[i]) + retenue -
          static_cast<DoubleLimbeSigne>(static_cast<Limbe>(produit));
      fenetre[i] = static_cast<Limbe>(difference);
      retenue = (difference >> bitsLimbe) - static_cast<DoubleLimbeSigne>(produit >> bitsLimbe);
    }
    const DoubleLimbeSigne haut = static_cast<DoubleLimbeSigne>(fenetre[tailleV]) + retenue;
    fenetre[tailleV] = static_cast<Limbe>(haut);
    if (haut < 0) {  // one too large: add the divisor back
      --estime;
      Limbe report = 0;
      for (unsigned i = 0; i < tailleV; ++i) {
        const DoubleLimbe somme = static_cast<DoubleLimbe>(fenetre[i]) + v[i] + report;
        fenetre[i] = static_cast<Limbe>(somme);
        report = static_cast<Limbe>(somme >> bitsLimbe);
      }
      fenetre[tailleV] += report;
    }
    n[j] = estime;
  }
}

}  // namespace korvane::valeurs::division
