#pragma once

namespace korvane::metre {

// Characters of numbers in formulas: digits, and a comma or a point as the decimal separator.
inline bool estChiffre(char c) { return c >= '0' && c <= '9'; }
inline bool estSeparateurDecimal(char c) { return c == ',' || c == '.'; }

}  // namespace korvane::metre
