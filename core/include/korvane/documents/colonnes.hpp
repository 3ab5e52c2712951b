#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::documents {

// Column letters of a 0-based index, bijective base 26: 0 gives "A", 26 gives "AA".
// Negative indexes give an empty text.
std::string lettreColonne(std::int64_t index);

// 0-based index of column letters, read case-insensitively; none for an empty text, a
// character other than a letter, or an index beyond the largest 64-bit value.
std::optional<std::int64_t> indexColonne(std::string_view lettres);

}  // namespace korvane::documents
