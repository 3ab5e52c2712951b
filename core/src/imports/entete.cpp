/*
 * Recognises the header row of a spreadsheet, whether a take-off or a price list, by normalising
 * each cell and matching it against keyword lists for each field. detecterEntete scans the first
 * rows, maps every recognised cell to its field, and keeps the row with the most columns that has
 * all required fields. celluleDuChamp then reads a row's cell through that mapping. Fields are
 * tried in table order, so when one header matches words of several fields, the earlier field
 * takes it.
 */
#include "korvane/imports/entete.hpp"

#include <algorithm>
#include <array>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::imports {
namespace {

constexpr std::array<std::string_view, 7> motsQuantite{"qte",      "quantite",   "quantites", "qty",
                                                       "quantity", "quantities", "الكمية"};
constexpr std::array<std::string_view, 5> motsUniteMetre{"u", "unite", "unit", "units", "الوحدة"};
constexpr std::array<std::string_view, 9> motsDesignationMetre{
    "designation",        "designations", "libelle", "description", "ouvrage",
    "nature des travaux", "intitule",     "البيان",  "الوصف"};
constexpr std::array<std::string_view, 12> motsCodeMetre{"n",      "no",      "n°",     "num",
                                                         "numero", "item",    "ref",    "reference",
                                                         "art",    "article", "prix n", "رقم"};

constexpr std::array<std::string_view, 9> motsPrix{
    "prix", "pu", "prix unitaire", "tarif", "prix ht", "pu ht", "price", "unit price", "السعر"};
constexpr std::array<std::string_view, 5> motsUniteTarif{"u", "unite", "unit", "conditionnement",
                                                         "الوحدة"};
constexpr std::array<std::string_view, 8> motsDesignationTarif{
    "designation",         "libelle",  "description", "produit",
    "article designation", "intitule", "البيان",      "الوصف"};
constexpr std::array<std::string_view, 10> motsCodeTarif{
    "code", "ref", "reference", "article", "art", "n", "no", "n°", "رمز", "المرجع"};

// Order matters here: a cell is tested against quantity words first and code words last, and it
// takes the first field that matches.
constexpr std::array metre{
    ChampEntete{"quantite", motsQuantite},
    ChampEntete{"unite", motsUniteMetre},
    ChampEntete{"designation", motsDesignationMetre},
    ChampEntete{"code", motsCodeMetre},
};
constexpr std::array tarif{
    ChampEntete{"prix", motsPrix},
    ChampEntete{"unite", motsUniteTarif},
    ChampEntete{"designation", motsDesignationTarif},
    ChampEntete{"code", motsCodeTarif},
};

// Counts characters rather than bytes, stepping by the size caractereA reports for each character,
// so multi-byte words are measured correctly.
std::size_t nombreCaracteres(std::string_view texte) {
  std::size_t nombre = 0;
  for (std::size_t position = 0; position < texte.size(); ++nombre) {
    position += valeurs::caractereA(texte, position).taille;
  }
  return nombre;
}

// A cell matches a word in three cases: it is exactly the word, it begins with the word followed
// by a space, or the word has more than three characters and simply begins the cell. "quantites"
// therefore matches "quantite", but "unites" does not match "u".
bool reconnu(std::string_view texte, std::string_view mot) {
  return texte == mot ||
         (texte.starts_with(mot) && texte.size() > mot.size() && texte[mot.size()] == ' ') ||
         (nombreCaracteres(mot) > 3 && texte.starts_with(mot));
}

}  // namespace

// The text is folded, the characters . : ( ) are dropped, and any run of blanks becomes one space.
// A space is written only before the next kept character, so leading and trailing blanks vanish.
// Dropped punctuation does not separate words: "a.b" gives "ab", while "prix  (ht)." gives "prix
// ht".
std::string normaliserEntete(std::string_view texte) {
  const auto replie = valeurs::replierTexte(texte);
  std::string normalise;
  bool blanc = false;
  for (std::size_t position = 0; position < replie.size();) {
    const auto caractere = valeurs::caractereA(replie, position);
    const auto morceau = std::string_view(replie).substr(position, caractere.taille);
    position += caractere.taille;
    if (morceau == "." || morceau == ":" || morceau == "(" || morceau == ")") {
      continue;
    }
    if (valeurs::estBlanc(caractere.point)) {
      blanc = true;
      continue;
    }
    if (blanc && !normalise.empty()) {
      normalise.push_back(' ');
    }
    blanc = false;
    normalise.append(morceau);
  }
  return normalise;
}

std::span<const ChampEntete> champsMetre() { return metre; }
std::span<const ChampEntete> champsTarif() { return tarif; }

std::string_view champDeEntete(std::string_view texte, std::span<const ChampEntete> champs) {
  const auto normalise = normaliserEntete(texte);
  // A cell that is empty once normalised never names a field.
  if (normalise.empty()) {
    return {};
  }
  for (const auto& champ : champs) {
    if (std::any_of(champ.mots.begin(), champ.mots.end(),
                    [&](std::string_view mot) { return reconnu(normalise, mot); })) {
      return champ.nom;
    }
  }
  return {};
}

Correspondance detecterEntete(std::span<const LigneFeuille> lignes,
                              std::span<const ChampEntete> champs,
                              std::span<const std::string_view> requis) {
  Correspondance meilleure;
  for (const auto& ligne : lignes) {
    // Rows are expected in rising index order. The scan stops at the first row at or beyond
    // lignesRechercheEntete.
    if (ligne.index >= lignesRechercheEntete) {
      break;
    }
    Correspondance candidate{ligne.index, {}};
    for (std::size_t colonne = 0; colonne < ligne.cellules.size(); ++colonne) {
      const auto champ = champDeEntete(ligne.cellules[colonne], champs);
      if (!champ.empty()) {
        // When several columns match the same field, emplace keeps the leftmost one.
        candidate.colonnes.emplace(std::string(champ), static_cast<std::int64_t>(colonne));
      }
    }
    const bool complete = std::all_of(requis.begin(), requis.end(), [&](std::string_view champ) {
      return candidate.colonnes.contains(champ);
    });
    // A row wins only with all required fields, at least two columns, and strictly more columns
    // than the best so far, so ties keep the earlier row. When no row qualifies, the default
    // Correspondance is returned.
    if (complete && candidate.colonnes.size() >= 2 &&
        candidate.colonnes.size() > meilleure.colonnes.size()) {
      meilleure = std::move(candidate);
    }
  }
  return meilleure;
}

// A field missing from the mapping gives empty text. Otherwise the cell is trimmed.
std::string celluleDuChamp(const LigneFeuille& ligne, const Correspondance& correspondance,
                           std::string_view champ) {
  const auto colonne = correspondance.colonnes.find(champ);
  return colonne == correspondance.colonnes.end()
             ? std::string()
             : std::string(valeurs::rognerTexte(ligne.cellule(colonne->second)));
}

}  // namespace korvane::imports
