#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::documents {

// A shared formula written for its first cell, as the cell `lignes` rows below and `colonnes`
// columns to the right reads it: relative references (A1, A1:B2, A:B, 1:2, on any sheet) move,
// parts marked "$" stay; strings, sheet names, functions and structured references are left
// alone. Never fails.
std::string decalerFormule(std::string_view formule, std::int64_t lignes, std::int64_t colonnes);

}  // namespace korvane::documents
