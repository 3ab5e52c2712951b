#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/imports/feuille.hpp"

namespace korvane::imports {

// Rows searched for a header row.
inline constexpr std::int64_t lignesRechercheEntete = 40;

// A header cell's text for comparison: canonical decomposition, marks removed, lower case,
// ".", ":", "(" and ")" removed, whitespace runs made one space, trimmed. Never fails.
std::string normaliserEntete(std::string_view texte);

// A field and the words that name it in a header row.
struct ChampEntete {
  std::string_view nom;
  std::span<const std::string_view> mots;
};

// The fields of a bill of quantities (quantite, unite, designation, code) and of a supplier's
// price list (prix, unite, designation, code), in the order they are tried.
std::span<const ChampEntete> champsMetre();
std::span<const ChampEntete> champsTarif();

// The first field one of whose words the normalised text equals, starts with followed by a
// space, or (a word longer than 3 characters) starts with; empty for none. Never fails.
std::string_view champDeEntete(std::string_view texte, std::span<const ChampEntete> champs);

// A header row and each recognised field's column (0-based); ligne -1 and no column for none.
struct Correspondance {
  std::int64_t ligne = -1;
  std::map<std::string, std::int64_t, std::less<>> colonnes;
};

// The trimmed text of a row's cell under a recognised field; empty when the field has no column.
// Never fails.
std::string celluleDuChamp(const LigneFeuille& ligne, const Correspondance& correspondance,
                           std::string_view champ);

// Among the first rows, the one recognising the most fields (at least 2, the first on ties)
// that holds every required field; each field takes its leftmost column. Never fails.
Correspondance detecterEntete(std::span<const LigneFeuille> lignes,
                              std::span<const ChampEntete> champs,
                              std::span<const std::string_view> requis);

}  // namespace korvane::imports
