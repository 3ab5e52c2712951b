/*
 * Decodes and encodes UTF-8 one code point at a time. A malformed sequence decodes to U+FFFD with
 * a size of one byte, so loops over caractereA or caractereAvant always advance and resynchronise
 * at the next byte; ajouterUtf8 likewise writes U+FFFD for points it cannot encode.
 */
#include "korvane/valeurs/utf8.hpp"

#include <algorithm>

namespace korvane::valeurs {
namespace {

constexpr char32_t remplacement = 0xFFFD;

bool estSuite(unsigned char octet) { return (octet & 0xC0U) == 0x80U; }

}  // namespace

// position must be below texte.size().
CaractereUtf8 caractereA(std::string_view texte, std::size_t position) {
  const auto premier = static_cast<unsigned char>(texte[position]);
  if (premier < 0x80U) {
    return {premier, 1};
  }
  std::size_t taille = 0;
  char32_t point = 0;
  char32_t minimum = 0;
  if ((premier & 0xE0U) == 0xC0U) {
    taille = 2;
    point = premier & 0x1FU;
    minimum = 0x80;
  } else if ((premier & 0xF0U) == 0xE0U) {
    taille = 3;
    point = premier & 0x0FU;
    minimum = 0x800;
  } else if ((premier & 0xF8U) == 0xF0U) {
    taille = 4;
    point = premier & 0x07U;
    minimum = 0x10000;
  } else {
    return {remplacement, 1};
  }
  if (position + taille > texte.size()) {
    return {remplacement, 1};
  }
  for (std::size_t i = 1; i < taille; ++i) {
    const auto octet = static_cast<unsigned char>(texte[position + i]);
    if (!estSuite(octet)) {
      return {remplacement, 1};
    }
    point = (point << 6U) | (octet & 0x3FU);
  }
  // Overlong forms, points past U+10FFFF and surrogates are rejected: C0 80 builds 0, below the
  // minimum 0x80, so it is replaced.
  if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {remplacement, 1};
  }
  return {point, taille};
}

// fin must be above zero. For "é" as C3 A9 with fin 2, index 1 is a continuation byte and index 0
// decodes with size 2, reaching fin, so it is returned; a stray continuation byte gives U+FFFD of
// size 1.
CaractereUtf8 caractereAvant(std::string_view texte, std::size_t fin) {
  // A sequence is at most four bytes: try each start that could reach `fin` exactly.
  const std::size_t plusLoin = fin - std::min<std::size_t>(fin, 4);
  for (std::size_t debut = fin - 1;; --debut) {
    if (!estSuite(static_cast<unsigned char>(texte[debut]))) {
      const CaractereUtf8 caractere = caractereA(texte, debut);
      if (debut + caractere.taille == fin) {
        return caractere;
      }
      break;
    }
    if (debut == plusLoin) {
      break;
    }
  }
  return {remplacement, 1};
}

void ajouterUtf8(std::string& texte, char32_t point) {
  if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    point = remplacement;
  }
  // The thresholds choose one to four bytes: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
  if (point < 0x80) {
    texte.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    texte.push_back(static_cast<char>(0xC0U | (point >> 6U)));
    texte.push_back(static_cast<char>(0x80U | (point & 0x3FU)));
  } else if (point < 0x10000) {
    texte.push_back(static_cast<char>(0xE0U | (point >> 12U)));
    texte.push_back(static_cast<char>(0x80U | ((point >> 6U) & 0x3FU)));
    texte.push_back(static_cast<char>(0x80U | (point & 0x3FU)));
  } else {
    texte.push_back(static_cast<char>(0xF0U | (point >> 18U)));
    texte.push_back(static_cast<char>(0x80U | ((point >> 12U) & 0x3FU)));
    texte.push_back(static_cast<char>(0x80U | ((point >> 6U) & 0x3FU)));
    texte.push_back(static_cast<char>(0x80U | (point & 0x3FU)));
  }
}

}  // namespace korvane::valeurs
