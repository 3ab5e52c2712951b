/*
 * Folds text for similarity matching, splits it into sorted, distinct words, pulls out the numbers
 * it contains, and scores how much two word sets overlap. replierSimilarite folds code point by
 * code point through a table built on first use, and folds the whole text instead as soon as it
 * meets a code point at or above U+0250. motsReplies cuts the folded text into words, dropping
 * short ones and the listed filler words. Scores combine a Jaccard ratio with a unit factor that
 * stays 1 when either unit code is empty or both codes match.
 */
#include "korvane/liaison/similarite.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::liaison {
namespace {

// Sorted, for the binary search.
constexpr std::array<std::string_view, 30> motsVides{
    "a",    "au",         "aux",       "avec", "compris", "dans",  "de",     "des", "du",   "en",
    "et",   "fourniture", "la",        "le",   "les",     "mise",  "oeuvre", "par", "pose", "pour",
    "sous", "sujetion",   "sujetions", "sur",  "tous",    "toute", "toutes", "un",  "une",  "y"};
// binary_search in motsReplies only works on this order, so adding a word out of order fails the
// build here instead of silently missing matches.
static_assert(std::is_sorted(motsVides.begin(), motsVides.end()));

// Words shorter than this are dropped, and racine never shortens a word below it.
constexpr std::size_t longueurMinimale = 3;

// Only lowercase ASCII letters and digits count, so the input must already be folded: an uppercase
// letter or any byte of a multibyte character acts as a separator.
bool estAlphanumerique(char caractere) {
  return (caractere >= 'a' && caractere <= 'z') || (caractere >= '0' && caractere <= '9');
}

bool estChiffre(char caractere) { return caractere >= '0' && caractere <= '9'; }

// Below U+0250 every code point folds alone as it does within a text: each is a letter or a
// sign (no mark) and decomposes into one letter and marks of U+0300–U+036F, all removed. A code
// point folding to nothing (a space) stays a separator.
constexpr char32_t finRepliRapide = 0x250;

// Each ligature becomes "oe", so a word spelt with or without it yields the same word. The search
// resumes at the replaced position, and the inserted "oe" cannot match the ligature again.
std::string remplacerOe(std::string replie) {
  constexpr std::string_view oeLie = "\xC5\x93";  // œ
  for (auto position = replie.find(oeLie); position != std::string::npos;
       position = replie.find(oeLie, position)) {
    replie.replace(position, oeLie.size(), "oe");
  }
  return replie;
}

// Built once, on the first call, under C++ static initialisation. Each entry holds the folded form
// of that code point alone, and an empty fold is stored as one space so that concatenating entries
// still separates words.
const std::array<std::string, finRepliRapide>& replisRapides() {
  static const auto table = [] {
    std::array<std::string, finRepliRapide> replis;
    for (char32_t point = 0; point < finRepliRapide; ++point) {
      std::string caractere;
      valeurs::ajouterUtf8(caractere, point);
      std::string replie = remplacerOe(valeurs::replierTexte(caractere));
      replis.at(point) = replie.empty() ? " " : std::move(replie);
    }
    return replis;
  }();
  return table;
}

template <typename Texte>
void trierSansRepetition(std::vector<Texte>& liste) {
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
}

}  // namespace

// For any input the result equals folding the whole text; the table only avoids that full fold
// when every code point is below the table's end.
std::string replierSimilarite(std::string_view texte) {
  const auto& replis = replisRapides();
  std::string replie;
  replie.reserve(texte.size());
  for (std::size_t position = 0; position < texte.size();) {
    const auto [point, taille] = valeurs::caractereA(texte, position);
    // The partial output is discarded, and the entire text is folded in one pass.
    if (point >= finRepliRapide) {
      return remplacerOe(valeurs::replierTexte(texte));
    }
    replie += replis.at(point);
    position += taille;
  }
  return replie;
}

std::vector<std::string_view> motsReplies(std::string_view replie) {
  std::vector<std::string_view> mots;
  // Each word ends at the first non-alphanumeric byte, and debut skips exactly that byte. Runs of
  // separators therefore yield empty words, which the length test drops. Example: "mur, beton"
  // gives "mur", then an empty word at the space, then "beton".
  for (std::size_t debut = 0; debut < replie.size();) {
    std::size_t fin = debut;
    while (fin < replie.size() && estAlphanumerique(replie[fin])) {
      ++fin;
    }
    const std::string_view mot = replie.substr(debut, fin - debut);
    if (mot.size() >= longueurMinimale &&
        !std::binary_search(motsVides.begin(), motsVides.end(), mot)) {
      mots.push_back(mot);
    }
    debut = fin + 1;
  }
  // Sorted, duplicate-free lists are what std::set_intersection in similariteSimple needs.
  trierSansRepetition(mots);
  return mots;
}

std::vector<std::string> motsSimilarite(std::string_view texte) {
  const std::string replie = replierSimilarite(texte);
  const std::vector<std::string_view> mots = motsReplies(replie);
  // The views point into replie, which dies on return, so they are copied into owned strings.
  return {mots.begin(), mots.end()};
}

// Drops one final s or x, then trailing e's, never going below three characters. Example: "toles"
// gives "tole" and then "tol"; "mur" stays unchanged, because the length must exceed three.
std::string_view racine(std::string_view mot) {
  if (mot.size() > longueurMinimale && (mot.back() == 's' || mot.back() == 'x')) {
    mot.remove_suffix(1);
  }
  while (mot.size() > longueurMinimale && mot.back() == 'e') {
    mot.remove_suffix(1);
  }
  return mot;
}

// A number is a run of digits, optionally followed by one comma or point and more digits. Example:
// "2,50 x 3" gives "2,50" and "3". "12." gives "12", and "1.2.3" gives "1.2" and "3". The results
// are views into texte, ordered as text ("10" before "9"), and "2,5" and "2.5" stay distinct.
std::vector<std::string_view> nombresTexte(std::string_view texte) {
  std::vector<std::string_view> nombres;
  for (std::size_t debut = 0; debut < texte.size();) {
    if (!estChiffre(texte[debut])) {
      ++debut;
      continue;
    }
    std::size_t fin = debut;
    while (fin < texte.size() && estChiffre(texte[fin])) {
      ++fin;
    }
    if (fin + 1 < texte.size() && (texte[fin] == ',' || texte[fin] == '.') &&
        estChiffre(texte[fin + 1])) {
      for (++fin; fin < texte.size() && estChiffre(texte[fin]); ++fin) {
      }
    }
    nombres.push_back(texte.substr(debut, fin - debut));
    debut = fin;
  }
  trierSansRepetition(nombres);
  return nombres;
}

std::string codeUnite(std::string_view unite) { return valeurs::normaliserUnite(unite).code; }

// An empty code matches any unit.
bool unitesCompatibles(std::string_view codeA, std::string_view codeB) {
  return codeA.empty() || codeB.empty() || codeA == codeB;
}

double facteurUnites(std::string_view codeA, std::string_view codeB) {
  return unitesCompatibles(codeA, codeB) ? 1.0 : facteurUnitesDifferentes;
}

// Shared words over the size of the union. Example: 2 shared out of sets of 3 and 4 gives 2 / (3 +
// 4 - 2) = 0.4.
double jaccard(std::size_t partages, std::size_t tailleA, std::size_t tailleB) {
  if (tailleA == 0 || tailleB == 0) {
    return 0.0;
  }
  return static_cast<double>(partages) / static_cast<double>(tailleA + tailleB - partages);
}

// Averages the Jaccard ratio with the overlap measured against the smaller set, so a short label
// wholly contained in a longer one scores higher. Example: 2 shared, sizes 3 and 4, gives (0.4 +
// 2/3) / 2, about 0.533.
double scoreRacines(std::size_t partages, std::size_t tailleA, std::size_t tailleB) {
  if (tailleA == 0 || tailleB == 0) {
    return 0.0;
  }
  const double recouvrement =
      static_cast<double>(partages) / static_cast<double>(std::min(tailleA, tailleB));
  return (jaccard(partages, tailleA, tailleB) + recouvrement) / 2.0;
}

// Both word lists must be sorted and distinct, as motsSimilarite returns them. communs holds views
// into motsA.
double similariteSimple(const std::vector<std::string>& motsA, std::string_view codeA,
                        const std::vector<std::string>& motsB, std::string_view codeB) {
  std::vector<std::string_view> communs;
  std::set_intersection(motsA.begin(), motsA.end(), motsB.begin(), motsB.end(),
                        std::back_inserter(communs));
  return jaccard(communs.size(), motsA.size(), motsB.size()) * facteurUnites(codeA, codeB);
}

}  // namespace korvane::liaison
