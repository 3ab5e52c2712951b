// Runs every table of cases under cas/: the same tables the WebAssembly build runs under Node.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "korvane/appel/appel.hpp"

namespace {

using nlohmann::json;

struct Cas {
  std::string table;
  std::string fonction;
  json entree;
  json attendu;
};

std::vector<Cas> chargerCas() {
  std::vector<Cas> tous;
  for (const auto& fichier : std::filesystem::directory_iterator(KORVANE_CAS_DIR)) {
    if (fichier.path().extension() != ".json") {
      continue;
    }
    std::ifstream flux(fichier.path());
    for (const json& cas : json::parse(flux)) {
      tous.push_back({fichier.path().stem().string(), cas.at("fonction"), cas.at("entree"),
                      cas.at("attendu")});
    }
  }
  return tous;
}

// Names a failing case by its table, function and input rather than by its bytes.
void PrintTo(const Cas& cas, std::ostream* flux) {
  *flux << cas.table << " " << cas.fonction << " " << cas.entree.dump();
}

class TableDeCas : public testing::TestWithParam<Cas> {};

TEST_P(TableDeCas, DonneLeResultatAttendu) {
  const Cas& cas = GetParam();
  const json obtenu = json::parse(korvane::appel::appeler(cas.fonction, cas.entree.dump()));
  EXPECT_EQ(obtenu, cas.attendu) << cas.fonction << " " << cas.entree.dump();
}

INSTANTIATE_TEST_SUITE_P(Noyau, TableDeCas, testing::ValuesIn(chargerCas()),
                         [](const testing::TestParamInfo<Cas>& parametre) {
                           return parametre.param.table + "_" + std::to_string(parametre.index);
                         });

}  // namespace
