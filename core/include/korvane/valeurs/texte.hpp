#pragma once

#include <string>
#include <string_view>

namespace korvane::valeurs {

// Text helpers on UTF-8 that behave as the browser's own string functions, so that the native
// and WebAssembly builds and the interface agree. Invalid UTF-8 bytes read as U+FFFD.

// Whether a code point is whitespace or a line terminator for String.prototype.trim and the
// regular-expression class \s. Never fails.
bool estBlanc(char32_t point);

// rognerTexte: the text without leading and trailing whitespace, as String.prototype.trim.
// Never fails.
std::string_view rognerTexte(std::string_view texte);

// minuscules: the text in lower case, as String.prototype.toLowerCase (full mappings, final
// sigma). Never fails.
std::string minuscules(std::string_view texte);

// replierTexte: the text for comparisons that ignore case and accents: canonical decomposition
// (NFD), combining marks U+0300–U+036F removed, lower case, trimmed. Never fails.
std::string replierTexte(std::string_view texte);

}  // namespace korvane::valeurs
