#pragma once

// Division of a Boost fixed-width unsigned integer by a divisor that fits one limb, through the
// divisor's precomputed reciprocal (Möller and Granlund, "Improved division by invariant
// integers", 2011): a multiplication per limb where the plain route pays a two-limb division,
// a slow instruction natively and a library call in WebAssembly.
#include <algorithm>
#include <array>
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

// n ← floor(n / d) for a divisor of two limbs or more (Knuth's algorithm D, each quotient limb
// estimated with the reciprocal of the divisor's normalised top limb). Integers up to 15 limbs.
template <typename Entier>
void diviserLong(Entier& n, const Entier& d) {
  constexpr unsigned capacite = 16;
  auto& dividende = n.backend();
  const auto& diviseur = d.backend();
  const unsigned tailleV = diviseur.size();
  const unsigned tailleU = dividende.size();
  if (tailleU < tailleV) {
    n = 0;
    return;
  }
  // Both shifted so that the divisor's top limb has its top bit set.
  const int s = std::countl_zero(diviseur.limbs()[tailleV - 1]);
  const auto decaler = [s](const Limbe* limbes, unsigned taille, Limbe* sortie) {
    for (unsigned i = taille; i-- > 0;) {
      const Limbe bas = i > 0 && s > 0 ? limbes[i - 1] >> (bitsLimbe - s) : 0;
      sortie[i] = (limbes[i] << s) | bas;
    }
  };
  std::array<Limbe, capacite> stockageV{};
  std::array<Limbe, capacite> stockageU{};
  std::array<Limbe, capacite> stockageQ{};
  Limbe* const v = stockageV.data();
  Limbe* const u = stockageU.data();
  Limbe* const quotient = stockageQ.data();
  decaler(diviseur.limbs(), tailleV, v);
  u[tailleU] = s > 0 ? dividende.limbs()[tailleU - 1] >> (bitsLimbe - s) : 0;
  decaler(dividende.limbs(), tailleU, u);

  const Limbe tete = v[tailleV - 1];
  const Limbe second = v[tailleV - 2];
  const Diviseur reciproque(tete);
  const unsigned m = tailleU - tailleV;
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
    // At most two corrections from the second limb make the estimate exact or one too large.
    while (!resteDeborde &&
           static_cast<DoubleLimbe>(estime) * second >
               ((static_cast<DoubleLimbe>(reste) << bitsLimbe) | fenetre[tailleV - 2])) {
      --estime;
      reste += tete;
      resteDeborde = reste < tete;
    }
    Limbe retenue = 0;
    Limbe emprunt = 0;
    for (unsigned i = 0; i < tailleV; ++i) {
      const DoubleLimbe produit = static_cast<DoubleLimbe>(estime) * v[i] + retenue;
      retenue = static_cast<Limbe>(produit >> bitsLimbe);
      const auto bas = static_cast<Limbe>(produit);
      const Limbe avant = fenetre[i];
      fenetre[i] = avant - bas - emprunt;
      emprunt = (avant < bas || avant - bas < emprunt) ? 1 : 0;
    }
    const Limbe avant = fenetre[tailleV];
    fenetre[tailleV] = avant - retenue - emprunt;
    if (avant < retenue || avant - retenue < emprunt) {  // one too large: add the divisor back
      --estime;
      Limbe report = 0;
      for (unsigned i = 0; i < tailleV; ++i) {
        const DoubleLimbe somme = static_cast<DoubleLimbe>(fenetre[i]) + v[i] + report;
        fenetre[i] = static_cast<Limbe>(somme);
        report = static_cast<Limbe>(somme >> bitsLimbe);
      }
      fenetre[tailleV] += report;
    }
    quotient[j] = estime;
  }
  dividende.resize(m + 1, m + 1);
  std::copy(quotient, quotient + m + 1, dividende.limbs());
  dividende.normalize();
}

}  // namespace korvane::valeurs::division
