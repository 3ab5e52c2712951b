#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::liaison {

// replierSimilarite: the text folded for splitting into words: canonical decomposition, marks
// U+0300–U+036F removed, lower case, `œ` written `oe`. Never fails.
std::string replierSimilarite(std::string_view texte);

// motsReplies: the words of a folded text: runs of a-z and 0-9 of at least 3 characters outside
// the stop list, as views into it; sorted, without repeats. Never fails.
std::vector<std::string_view> motsReplies(std::string_view replie);

// motsSimilarite: the word set of a text (folded, then its words). Never fails.
std::vector<std::string> motsSimilarite(std::string_view texte);

// racine: one final `s` or `x` removed, then final `e` letters, while the word keeps more than
// 3 characters; a view into the word. Never fails.
std::string_view racine(std::string_view mot);

// nombresTexte: the numbers of a raw text (digits, optionally a comma or point and more
// digits) as written, as views into it; sorted, without repeats. Never fails.
std::vector<std::string_view> nombresTexte(std::string_view texte);

// codeUnite: the unit's normalised code, empty for a blank unit. Never fails.
std::string codeUnite(std::string_view unite);

// unitesCompatibles: either code empty, or both equal. Never fails.
bool unitesCompatibles(std::string_view codeA, std::string_view codeB);

// The score's factor for two items whose units are set and differ.
inline constexpr double facteurUnitesDifferentes = 0.4;

// facteurUnites: 0.4 when both codes are set and differ, else 1. Never fails.
double facteurUnites(std::string_view codeA, std::string_view codeB);

// jaccard: shared words over words in either set; 0 when a set is empty. Never fails.
double jaccard(std::size_t partages, std::size_t tailleA, std::size_t tailleB);

// scoreRacines: the average of the Jaccard index and the overlap (shared over the smaller set);
// 0 when a set is empty. Never fails.
double scoreRacines(std::size_t partages, std::size_t tailleA, std::size_t tailleB);

// similariteSimple: the Jaccard index of two word sets (sorted, without repeats) with the unit
// factor of their unit codes. Never fails.
double similariteSimple(const std::vector<std::string>& motsA, std::string_view codeA,
                        const std::vector<std::string>& motsB, std::string_view codeB);

}  // namespace korvane::liaison
