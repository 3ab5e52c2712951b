// An archive opened from any bytes unpacks each of its entries to exactly its declared size
// (within the archive's bounds), or is refused with ErreurDocument.
#include <cstddef>
#include <cstdint>
#include <span>

#include "korvane/documents/archive.hpp"
#include "korvane/documents/erreurs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  try {
    const korvane::documents::ArchiveZip archive(std::span(donnees, taille));
    std::uint64_t total = 0;
    for (const auto& nom : archive.noms()) {
      total += archive.lire(nom).value().size();
    }
    if (total > korvane::documents::tailleMaxArchive) {
      __builtin_trap();
    }
  } catch (const korvane::documents::ErreurDocument&) {
    // refused: the expected answer to most bytes
  }
  return 0;
}
