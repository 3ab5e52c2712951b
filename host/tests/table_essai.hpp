/*
 * Test helper that turns path and text pairs into a sorted, Brotli-compressed content table. The
 * entries view strings the object owns, so a table returned by table() is usable only while its
 * TableEssai lives.
 */
#pragma once

#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "contenu.hpp"

namespace korvane::hote {

// A content table built in memory from named files, compressed as the build does it.
class TableEssai {
 public:
  TableEssai(std::initializer_list<std::pair<std::string, std::string>> donnes) {
    // Sorting the pairs by path gives the order verifierTable demands.
    std::vector fichiers(donnes);
    std::ranges::sort(fichiers);
    for (auto& [chemin, octets] : fichiers) {
      // A deque keeps earlier elements in place on emplace_back, where a vector could reallocate
      // and leave the views dangling.
      const std::string& garde = textes_.emplace_back(std::move(chemin));
      const std::string& compresse = textes_.emplace_back(compresser(octets));
      entrees_.push_back({.chemin = garde, .compresse = compresse, .taille = octets.size()});
    }
  }

  [[nodiscard]] TableContenu table() const { return entrees_; }

  static std::string compresser(const std::string& octets) {
    // The buffer is sized to Brotli's worst-case bound plus slack. On success the encoder writes
    // the real length into taille, which then trims the string.
    std::string sortie(BrotliEncoderMaxCompressedSize(octets.size()) + 16, '\0');
    std::size_t taille = sortie.size();
    if (BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                              octets.size(), reinterpret_cast<const std::uint8_t*>(octets.data()),
                              &taille,
                              reinterpret_cast<std::uint8_t*>(sortie.data())) == BROTLI_FALSE) {
      throw std::runtime_error("compression impossible");
    }
    sortie.resize(taille);
    return sortie;
  }

 private:
  std::deque<std::string> textes_;  // stable addresses for the entries' views
  std::vector<EntreeContenu> entrees_;
};

}  // namespace korvane::hote
