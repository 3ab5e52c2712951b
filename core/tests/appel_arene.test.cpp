// The memory of the door's documents: kept from one call to the next, never handed out twice
// within a call, and never used by documents made outside a call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "korvane/appel/appel.hpp"
#include "korvane/appel/json.hpp"

namespace {

using korvane::appel::AreneAppel;
using korvane::appel::Json;

// A take-off tree of `postes` items of ten lines each: a document of tens of thousands of nodes,
// enough to fill several blocks of the arena.
std::string arbreMetre(int postes) {
  Json noeuds = Json::object();
  Json enfants = {{"racine", Json::array()}};
  for (int p = 0; p < postes; ++p) {
    const std::string poste = std::string("p").append(std::to_string(p));
    noeuds[poste] = {{"id", poste},   {"parent", "racine"},   {"type", "poste"},
                     {"code", poste}, {"designation", poste}, {"unite", "m²"}};
    enfants["racine"].push_back(poste);
    enfants[poste] = Json::array();
    for (int l = 0; l < 10; ++l) {
      std::string ligne = poste;
      ligne.append("-l").append(std::to_string(l));
      noeuds[ligne] = {{"id", ligne},       {"parent", poste},    {"type", "ligne"},
                       {"designation", ""}, {"deduction", false}, {"nombre", "2"},
                       {"longueur", "1.5"}, {"largeur", "0.25"},  {"hauteur", ""},
                       {"formule", ""}};
      enfants[poste].push_back(ligne);
    }
  }
  return Json{{"noeuds", std::move(noeuds)}, {"enfants", std::move(enfants)}}.dump();
}

TEST(AreneAppel, LesAppelsSuccessifsDonnentLesMemesReponses) {
  const Json avant = {{"fait", "hors appel"}, {"liste", {1, 2, 3}}};
  const std::string grand = arbreMetre(2000);
  const std::string petit = arbreMetre(3);
  const std::string premier = korvane::appel::appeler("calculMetre", grand);
  ASSERT_NE(premier.find(R"("ok":true)"), std::string::npos) << premier.substr(0, 300);
  const std::string petitSeul = korvane::appel::appeler("calculMetre", petit);
  for (int tour = 0; tour < 3; ++tour) {
    EXPECT_EQ(korvane::appel::appeler("calculMetre", grand), premier);
    EXPECT_EQ(korvane::appel::appeler("calculMetre", petit), petitSeul);
  }
  EXPECT_EQ(avant.dump(), R"({"fait":"hors appel","liste":[1,2,3]})");
  EXPECT_FALSE(AreneAppel::ouverte());
}

TEST(AreneAppel, DonneDesPlacesAligneesEtDistinctes) {
  const AreneAppel::Portee portee;
  ASSERT_TRUE(AreneAppel::ouverte());
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> places;
  // Requests larger than the first block open new ones.
  for (const std::size_t taille : {std::size_t{3}, std::size_t{40}, std::size_t{1} << 20,
                                   std::size_t{8}, std::size_t{1} << 17, std::size_t{24}}) {
    const auto debut = reinterpret_cast<std::uintptr_t>(AreneAppel::allouer(taille, 16));
    EXPECT_EQ(debut % 16, 0U);
    for (const auto& [autreDebut, autreFin] : places) {
      EXPECT_TRUE(debut + taille <= autreDebut || autreFin <= debut) << taille;
    }
    places.emplace_back(debut, debut + taille);
  }
}

}  // namespace
