/*
 * Looks up and decompresses entries of the embedded content table. verifierTable checks at
 * start-up that the table keeps the order that trouverEntree's binary search depends on.
 */
#include "contenu.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

namespace korvane::hote {

const EntreeContenu* trouverEntree(TableContenu table, std::string_view chemin) noexcept {
  const auto trouvee = std::ranges::lower_bound(table, chemin, {}, &EntreeContenu::chemin);
  return trouvee != table.end() && trouvee->chemin == chemin ? &*trouvee : nullptr;
}

std::string decompresser(const EntreeContenu& entree) {
  // The buffer is sized to the recorded size. The decoder fails rather than write past it, and
  // taille comes back as the number of bytes actually written, so output that is too long or too
  // short is rejected.
  std::string octets(entree.taille, '\0');
  std::size_t taille = octets.size();
  const auto resultat = BrotliDecoderDecompress(
      entree.compresse.size(), reinterpret_cast<const std::uint8_t*>(entree.compresse.data()),
      &taille, reinterpret_cast<std::uint8_t*>(octets.data()));
  if (resultat != BROTLI_DECODER_RESULT_SUCCESS || taille != entree.taille) {
    throw std::runtime_error("contenu embarqué illisible : " + std::string(entree.chemin));
  }
  return octets;
}

void verifierTable(TableContenu table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view chemin = table[i].chemin;
    if (!chemin.starts_with('/')) {
      throw std::invalid_argument("chemin embarqué sans « / » initial : " + std::string(chemin));
    }
    // Paths must strictly increase under string_view comparison, the same order lower_bound uses.
    // The >= test also catches a duplicate, such as "/a" followed by "/a".
    if (i > 0 && table[i - 1].chemin >= chemin) {
      throw std::invalid_argument("table embarquée mal triée ou en double à " +
                                  std::string(chemin));
    }
  }
  // An empty table fails here too.
  if (trouverEntree(table, "/index.html") == nullptr) {
    throw std::invalid_argument("la table embarquée n'a pas de page de démarrage /index.html");
  }
}

}  // namespace korvane::hote
