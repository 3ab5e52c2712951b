// lireDocx on any bytes gives a read document, written as valid JSON, or refuses them with
// ErreurDocument, within the archive's bounds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "korvane/documents/erreurs.hpp"
#include "korvane/documents/lecture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  try {
    const auto document = korvane::documents::lireDocx(std::span(donnees, taille));
    // whatever the bytes, the answer is valid JSON
    static_cast<void>(nlohmann::json::parse(korvane::documents::documentEnJson(document)));
  } catch (const korvane::documents::ErreurDocument&) {
    // refused: the expected answer to most bytes
  }
  return 0;
}
