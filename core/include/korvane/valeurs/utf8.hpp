#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane::valeurs {

// One character of a UTF-8 text: its code point and its length in bytes.
struct CaractereUtf8 {
  char32_t point;
  std::size_t taille;
};

// The character starting at `position` (< texte.size()); a byte that does not start a valid,
// shortest-form sequence reads as U+FFFD, one byte long. Never fails.
CaractereUtf8 caractereA(std::string_view texte, std::size_t position);

// The character ending just before `fin` (> 0), read as caractereA would. Never fails.
CaractereUtf8 caractereAvant(std::string_view texte, std::size_t fin);

// Appends a code point in UTF-8 (U+FFFD for a surrogate or beyond U+10FFFF). Never fails.
void ajouterUtf8(std::string& texte, char32_t point);

}  // namespace korvane::valeurs
