#pragma once

// Unsigned integers of a fixed number of machine words, least significant first: the exact
// intermediate results of decimal arithmetic. The width is known at compile time, so the loops
// unroll and nothing allocates or keeps a size; results that would not fit are the callers' to
// prevent (the words carried out of the top are dropped).
#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "korvane/valeurs/limbe.hpp"
#include "valeurs/division_limbe.hpp"

namespace korvane::valeurs::entier {

using division::bitsLimbe;

template <std::size_t N>
using Entier = std::array<Limbe, N>;

// The low M words of n, zero-extended.
template <std::size_t M, std::size_t N>
constexpr Entier<M> convertir(const Entier<N>& n) {
  Entier<M> resultat{};
  std::copy_n(n.begin(), std::min(M, N), resultat.begin());
  return resultat;
}

template <std::size_t N>
constexpr Entier<N> depuisEntier(std::uint64_t valeur) {
  static_assert(N * bitsLimbe >= 64 && (bitsLimbe == 32 || bitsLimbe == 64));
  Entier<N> resultat{};
  std::get<0>(resultat) = static_cast<Limbe>(valeur);
  if constexpr (bitsLimbe == 32) {
    std::get<1>(resultat) = static_cast<Limbe>(valeur >> 32);
  }
  return resultat;
}

// The low 64 bits of n.
template <std::size_t N>
constexpr std::uint64_t bas64(const Entier<N>& n) {
  static_assert(N * bitsLimbe >= 64 && (bitsLimbe == 32 || bitsLimbe == 64));
  if constexpr (bitsLimbe == 32) {
    return std::get<0>(n) | (static_cast<std::uint64_t>(std::get<1>(n)) << 32);
  } else {
    return std::get<0>(n);
  }
}

// Words in use: the index of the highest non-zero word plus one, 0 for zero.
template <std::size_t N>
constexpr unsigned taille(const Entier<N>& n) {
  auto t = static_cast<unsigned>(N);
  while (t > 0 && n.data()[t - 1] == 0) {
    --t;
  }
  return t;
}

template <std::size_t N>
constexpr bool estZero(const Entier<N>& n) {
  return std::all_of(n.begin(), n.end(), [](Limbe mot) { return mot == 0; });
}

// Position of the highest set bit plus one, 0 for zero.
template <std::size_t N>
constexpr int bits(const Entier<N>& n) {
  const unsigned t = taille(n);
  if (t == 0) {
    return 0;
  }
  return static_cast<int>(t - 1) * bitsLimbe + static_cast<int>(std::bit_width(n.data()[t - 1]));
}

// n ← n × m; returns the word carried out of the top.
template <std::size_t N>
constexpr Limbe multiplierMot(Entier<N>& n, Limbe m) {
  Limbe retenue = 0;
  for (Limbe& mot : n) {
    const DoubleLimbe produit = static_cast<DoubleLimbe>(mot) * m + retenue;
    mot = static_cast<Limbe>(produit);
    retenue = static_cast<Limbe>(produit >> bitsLimbe);
  }
  return retenue;
}

// n ← floor(n / m); returns the remainder. A double-word division per word: for tables computed
// at compile time (division_limbe.hpp divides at run time).
template <std::size_t N>
constexpr Limbe diviserMot(Entier<N>& n, Limbe m) {
  DoubleLimbe reste = 0;
  for (std::size_t i = N; i-- > 0;) {
    const DoubleLimbe morceau = (reste << bitsLimbe) | n.data()[i];
    n.data()[i] = static_cast<Limbe>(morceau / m);
    reste = morceau % m;
  }
  return static_cast<Limbe>(reste);
}

// n ← n + m; returns the carry out of the top.
template <std::size_t N>
constexpr Limbe ajouterMot(Entier<N>& n, Limbe m) {
  for (Limbe& mot : n) {
    mot += m;
    if (mot >= m) {
      return 0;
    }
    m = 1;
  }
  return 1;
}

// a ← a + b; returns the carry out of the top.
template <std::size_t N>
constexpr Limbe ajouter(Entier<N>& a, const Entier<N>& b) {
  DoubleLimbe retenue = 0;
  Limbe* pa = a.data();
  const Limbe* pb = b.data();
  for (std::size_t i = 0; i < N; ++i) {
    retenue += static_cast<DoubleLimbe>(pa[i]) + pb[i];
    pa[i] = static_cast<Limbe>(retenue);
    retenue >>= bitsLimbe;
  }
  return static_cast<Limbe>(retenue);
}

// a ← a − b, modulo 2^(N × bitsLimbe): exact for a ≥ b.
template <std::size_t N>
constexpr void soustraire(Entier<N>& a, const Entier<N>& b) {
  DoubleLimbeSigne emprunt = 0;  // 0 or −1
  Limbe* pa = a.data();
  const Limbe* pb = b.data();
  for (std::size_t i = 0; i < N; ++i) {
    emprunt += static_cast<DoubleLimbeSigne>(pa[i]) - static_cast<DoubleLimbeSigne>(pb[i]);
    pa[i] = static_cast<Limbe>(emprunt);
    emprunt >>= bitsLimbe;
  }
}

// The low M words of floor(n / 2^decalage), for 0 ≤ decalage < N × bitsLimbe.
template <std::size_t M, std::size_t N>
constexpr Entier<M> decale(const Entier<N>& n, int decalage) {
  const auto mots = static_cast<std::size_t>(decalage / bitsLimbe);
  const int bitsRestants = decalage % bitsLimbe;
  const Limbe* p = n.data();
  Entier<M> resultat{};
  for (std::size_t i = 0; i < M; ++i) {
    const std::size_t source = i + mots;
    const Limbe bas = source < N ? p[source] >> bitsRestants : 0;
    const Limbe haut =
        bitsRestants > 0 && source + 1 < N ? p[source + 1] << (bitsLimbe - bitsRestants) : 0;
    resultat.data()[i] = bas | haut;
  }
  return resultat;
}

// n ← floor(n / 2^decalage), for 0 ≤ decalage < N × bitsLimbe.
template <std::size_t N>
constexpr void decalerDroite(Entier<N>& n, int decalage) {
  n = decale<N>(n, decalage);
}

template <std::size_t N, std::size_t M>
constexpr std::strong_ordering comparer(const Entier<N>& a, const Entier<M>& b) {
  for (std::size_t i = std::max(N, M); i-- > 0;) {
    const Limbe motA = i < N ? a.data()[i] : 0;
    const Limbe motB = i < M ? b.data()[i] : 0;
    if (motA != motB) {
      return motA <=> motB;
    }
  }
  return std::strong_ordering::equal;
}

// The low R words of a × b; zero words of a are skipped, so small values multiply quickly. The
// partial products below word Depuis are left out: the result then falls short of the product by
// less than the sum of (t + 1) × 2^((t + 2) × bitsLimbe) over the columns t below Depuis.
template <std::size_t R, std::size_t Depuis = 0, std::size_t N, std::size_t M>
constexpr Entier<R> produit(const Entier<N>& a, const Entier<M>& b) {
  Entier<R> resultat{};
  Limbe* r = resultat.data();
  for (std::size_t i = 0; i < std::min(N, R); ++i) {
    const Limbe facteur = a.data()[i];
    if (facteur == 0) {
      continue;
    }
    Limbe retenue = 0;
    for (std::size_t j = Depuis > i ? Depuis - i : 0; j < M && i + j < R; ++j) {
      const DoubleLimbe p = static_cast<DoubleLimbe>(facteur) * b.data()[j] + r[i + j] + retenue;
      r[i + j] = static_cast<Limbe>(p);
      retenue = static_cast<Limbe>(p >> bitsLimbe);
    }
    if (i + M < R) {
      r[i + M] = retenue;
    }
  }
  return resultat;
}

}  // namespace korvane::valeurs::entier
