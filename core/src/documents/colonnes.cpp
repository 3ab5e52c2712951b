/*
 * Converts between zero-based column indexes and spreadsheet column letters, in bijective base 26
 * with no zero digit: 0 is A, 25 is Z, 26 is AA.
 */
#include "korvane/documents/colonnes.hpp"

#include <algorithm>
#include <limits>

namespace korvane::documents {

std::string lettreColonne(std::int64_t index) {
  std::string lettres;
  if (index < 0) {
    return lettres;
  }
  // Works one-based. Index 27 gives reste 28: digit 1 ('B'), reste 1; then digit 0 ('A'), reste 0;
  // reversed, "AB".
  auto reste = static_cast<std::uint64_t>(index) + 1;
  while (reste > 0) {
    const auto chiffre = (reste - 1) % 26;
    lettres.push_back(static_cast<char>('A' + chiffre));
    reste = (reste - 1) / 26;
  }
  std::reverse(lettres.begin(), lettres.end());
  return lettres;
}

// Lower case is accepted. Empty text, any non-letter, or a value past the int64 maximum gives
// nullopt.
std::optional<std::int64_t> indexColonne(std::string_view lettres) {
  if (lettres.empty()) {
    return std::nullopt;
  }
  constexpr auto plafond = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t rang = 0;
  for (const char c : lettres) {
    const char majuscule = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (majuscule < 'A' || majuscule > 'Z') {
      return std::nullopt;
    }
    const auto chiffre = static_cast<std::uint64_t>(majuscule - 'A') + 1;
    // Keeps rang * 26 + chiffre at or below plafond + 1, so rang - 1 always fits an int64.
    if (rang > (plafond + 1 - chiffre) / 26) {
      return std::nullopt;
    }
    rang = rang * 26 + chiffre;
  }
  return static_cast<std::int64_t>(rang - 1);
}

}  // namespace korvane::documents
