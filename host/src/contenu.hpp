#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvane::hote {

// One embedded file: its path (beginning with "/"), its Brotli-compressed bytes and its size
// once decompressed.
struct EntreeContenu {
  std::string_view chemin;
  std::string_view compresse;
  std::size_t taille;
};

// Embedded files sorted by path, so that a lookup is a binary search.
using TableContenu = std::span<const EntreeContenu>;

// The table generated at build time from the built interface.
TableContenu tableInterface() noexcept;

// The entry whose path is exactly `chemin`, or nullptr. Never throws.
const EntreeContenu* trouverEntree(TableContenu table, std::string_view chemin) noexcept;

// The entry's bytes in full. Throws std::runtime_error when they are not valid Brotli or do not
// have the recorded size.
std::string decompresser(const EntreeContenu& entree);

// Throws std::invalid_argument naming the fault when the table is not sorted by path, holds a
// path twice or one not beginning with "/", or lacks "/index.html".
void verifierTable(TableContenu table);

}  // namespace korvane::hote
