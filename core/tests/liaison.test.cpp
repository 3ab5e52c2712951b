// Linking through the index of stems against every pair scored in turn: random designations over
// a small vocabulary (plurals, accents, numbers, units, stop words) give the same proposals.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "korvane/liaison/propositions.hpp"

namespace {

using korvane::liaison::Libelle;
using korvane::liaison::Parcours;
using korvane::liaison::propositionsLiaison;

// The words mix singular and plural, accented and capitalised forms, stop words, numbers with a
// decimal comma and an abbreviation, so both traversals meet every normalisation case.
const std::vector<std::string> mots{
    "béton",     "bétons", "armé",    "armés",   "poteau", "poteaux", "enduit",    "Enduits",
    "ciment",    "mur",    "murs",    "œuvre",   "pour",   "de",      "sur",       "dalle",
    "coffrage",  "ép.",    "350",     "250",     "2,5",    "chape",   "carrelage", "PEINTURE",
    "acrylique", "plâtre", "cloison", "isolant", "laine",  "verre"};
// "" gives designations with no unit, and both "m²" and "m2" appear.
const std::vector<std::string> unites{"", "m²", "m2", "m³", "ml", "u", "kg", "ens", "pièce"};

std::string designation(std::mt19937& hasard) {
  // Between 0 and 6 words, so empty designations occur too; words may repeat within one.
  std::uniform_int_distribution<std::size_t> longueur(0, 6);
  std::uniform_int_distribution<std::size_t> mot(0, mots.size() - 1);
  std::string texte;
  for (std::size_t i = 0, n = longueur(hasard); i < n; ++i) {
    texte += (i == 0 ? "" : " ") + mots[mot(hasard)];
  }
  return texte;
}

std::vector<Libelle> libelles(std::mt19937& hasard, std::size_t nombre, const char* prefixe) {
  std::uniform_int_distribution<std::size_t> unite(0, unites.size() - 1);
  std::vector<Libelle> liste;
  for (std::size_t i = 0; i < nombre; ++i) {
    // Ids are the prefix plus the rank ("p0" to "p199", "o0" to "o59"), so the two lists never
    // clash; the second field stays empty.
    liste.push_back({prefixe + std::to_string(i), "", designation(hasard), unites[unite(hasard)]});
  }
  return liste;
}

TEST(PropositionsLiaison, ParLIndexCommeParPaires) {
  // A fresh seed each run, shown in any failure through SCOPED_TRACE so that the failing draws can
  // be replayed by fixing it here.
  const unsigned graine = std::random_device{}();
  SCOPED_TRACE("graine " + std::to_string(graine));
  std::mt19937 hasard(graine);
  for (int tirage = 0; tirage < 20; ++tirage) {
    const auto postes = libelles(hasard, 200, "p");
    const auto ouvrages = libelles(hasard, 60, "o");
    // Twenty draws of 200 items against 60 works must give equal proposal lists by index and by
    // scoring every pair.
    const auto parIndex = propositionsLiaison(postes, ouvrages, Parcours::index);
    EXPECT_EQ(parIndex, propositionsLiaison(postes, ouvrages, Parcours::paires));
    std::size_t proposes = 0;
    for (const auto& proposition : parIndex) {
      proposes += proposition.propose ? 1 : 0;
    }
    EXPECT_GT(proposes, 0U);  // the vocabulary is small enough for proposals to be found
  }
}

}  // namespace
