/*
 * Tests the content-table checks and decompression on tables built by TableEssai. verifierTable
 * must reject a table with no start page, with unsorted paths, with a repeated path or with a path
 * lacking its leading slash, and it must accept sorted paths that include "/index.html".
 * decompresser must return the original text only when the recorded size matches exactly.
 */
#include "contenu.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "table_essai.hpp"

namespace korvane::hote {
namespace {

TEST(VerifierTable, RefuseUneTableInutilisable) {
  const std::string index = TableEssai::compresser("<html>");
  const EntreeContenu page{.chemin = "/index.html", .compresse = index, .taille = 6};
  const EntreeContenu script{.chemin = "/assets/a.js", .compresse = index, .taille = 6};
  const EntreeContenu sansBarre{.chemin = "style.css", .compresse = index, .taille = 6};
  // Each inner table breaks one rule while the others hold. "/assets/a.js" sorts before
  // "/index.html", which is why {page, script} is the unsorted case.
  const std::vector<std::vector<EntreeContenu>> fautives{
      {script},                   // no start page
      {page, script},             // not sorted
      {script, script, page},     // a path twice
      {script, page, sansBarre},  // a path without "/"
  };
  for (const auto& entrees : fautives) {
    EXPECT_THROW(verifierTable(entrees), std::invalid_argument);
  }
  EXPECT_NO_THROW(verifierTable(std::vector{script, page}));
}

TEST(Decompresser, RefuseDesDonneesAbimeesOuDeTailleInattendue) {
  const std::string compresse = TableEssai::compresser("contenu de la page");
  EXPECT_EQ(decompresser({.chemin = "/a", .compresse = compresse, .taille = 18}),
            "contenu de la page");
  EXPECT_THROW(decompresser({.chemin = "/a", .compresse = compresse, .taille = 17}),
               std::runtime_error);
  EXPECT_THROW(decompresser({.chemin = "/a", .compresse = compresse, .taille = 19}),
               std::runtime_error);
  EXPECT_THROW(decompresser({.chemin = "/a", .compresse = "pas du brotli", .taille = 18}),
               std::runtime_error);
}

}  // namespace
}  // namespace korvane::hote
