// Bounds and orders of the take-off computations that a table of cases cannot hold: generated
// inputs at and beyond each limit.
#include <gtest/gtest.h>

#include <string>

#include "korvane/appel/registre.hpp"
#include "korvane/metre/developpement.hpp"
#include "korvane/metre/formule.hpp"
#include "korvane/metre/quantites.hpp"

namespace {

using korvane::metre::developperFormule;
using korvane::metre::evaluerFormule;
using korvane::valeurs::CalcError;
using nlohmann::json;

std::string repeter(const std::string& motif, std::size_t fois) {
  std::string texte;
  for (std::size_t i = 0; i < fois; ++i) {
    texte += motif;
  }
  return texte;
}

std::string messageDe(const std::string& formule) {
  try {
    evaluerFormule(formule);
  } catch (const CalcError& erreur) {
    return erreur.what();
  }
  return "aucune erreur";
}

TEST(Formule, AccepteLaLongueurMaximaleEtRefuseAuDela) {
  const std::string limite = repeter("1+", 999) + "1";
  ASSERT_EQ(limite.size(), korvane::metre::longueurMaxFormule - 1);
  EXPECT_EQ(evaluerFormule(limite + " ").texte(), "1000");
  EXPECT_EQ(messageDe(limite + "  "), "Formule trop longue");
  EXPECT_FALSE(developperFormule(limite + "  "));
}

TEST(Formule, BorneLImbricationDesParentheses) {
  const auto imbriquee = [](std::size_t niveaux) {
    return repeter("(", niveaux) + "2" + repeter(")", niveaux);
  };
  // The number inside counts as one more level than its parentheses.
  EXPECT_EQ(evaluerFormule(imbriquee(99)).texte(), "2");
  EXPECT_EQ(messageDe(imbriquee(100)), "Formule trop imbriquée");
  EXPECT_EQ(developperFormule(imbriquee(99))->size(), 1U);
  EXPECT_FALSE(developperFormule(imbriquee(100)));
  EXPECT_EQ(messageDe(repeter("(", 100000)), "Formule trop longue");
}

TEST(Developpement, GardeSoixanteTermesEtRefuseLeSoixanteEtUnieme) {
  const std::string soixante = repeter("1+", 59) + "1";
  EXPECT_EQ(developperFormule(soixante)->size(), 60U);
  EXPECT_FALSE(developperFormule(soixante + "+1"));
  // 6 × 10 products are 60 terms, 7 × 10 are too many.
  const std::string dix = "(1" + repeter("+1", 9) + ")";
  EXPECT_EQ(developperFormule(std::string("(1+1+1+1+1+1)*") + dix)->size(), 60U);
  EXPECT_FALSE(developperFormule(std::string("(1+1+1+1+1+1+1)*") + dix));
}

// ",5" is written "0.5" in a line: the longest formulas would give lines too long to compute.
TEST(Developpement, NeDonnePasDeLigneTropLonguePourEtreCalculee) {
  const std::string formule = repeter(",5*", 666) + ",5";
  ASSERT_EQ(formule.size(), korvane::metre::longueurMaxFormule);
  ASSERT_EQ(developperFormule(formule)->size(), 1U);
  EXPECT_FALSE(korvane::metre::lignesDepuisFormule(formule, "u", "0"));
  const std::string courte = repeter(",5*", 10) + ",5";
  EXPECT_EQ(korvane::metre::lignesDepuisFormule(courte, "u", "0.000488")->front().formule,
            repeter("0.5*", 10) + "0.5");
}

// A tree of lots nested as deep as its size allows, read and computed without recursion.
TEST(Arbre, LitUneImbricationProfondeSansEpuiserLaPile) {
  constexpr int profondeur = 100000;
  const auto lot = [](int rang) { return std::string("l").append(std::to_string(rang)); };
  json arbre = {{"noeuds", json::object()}, {"enfants", {{"racine", {"l0"}}}}};
  for (int i = 0; i < profondeur; ++i) {
    arbre["noeuds"][lot(i)] = {{"type", "lot"}};
    arbre["enfants"][lot(i)] = json::array({lot(i + 1)});
  }
  const std::string dernier = lot(profondeur);
  arbre["noeuds"][dernier] = {{"type", "poste"}, {"unite", "u"}, {"quantiteSaisie", "3"}};
  arbre["enfants"][dernier] = json::array();
  const auto lu = korvane::metre::lireArbreMetre(arbre);
  ASSERT_EQ(lu.postes.size(), 1U);
  EXPECT_EQ(korvane::metre::quantitesMetre(lu).front().poste.quantite->texte(), "3");
}

TEST(Arbre, RefuseUnArbreAuDelaDuNombreMaximalDeNoeuds) {
  json noeuds = json::object();
  for (std::size_t i = 0; i <= korvane::metre::noeudsMaxArbre; ++i) {
    noeuds[std::to_string(i)] = nullptr;
  }
  const json arbre = {{"noeuds", std::move(noeuds)}, {"enfants", {{"racine", json::array()}}}};
  try {
    korvane::metre::lireArbreMetre(arbre);
    FAIL() << "arbre accepté";
  } catch (const korvane::appel::EntreeInvalide& erreur) {
    EXPECT_EQ(erreur.champ(), "noeuds");
  }
}

// Items and lines come out in tree order, whatever the order of their identifiers.
TEST(Arbre, RendLesPostesEtLignesDansLOrdreDeLArbre) {
  const json arbre = json::parse(R"({
    "noeuds": {
      "z": {"type": "lot"}, "y": {"type": "poste", "unite": "u"},
      "c": {"type": "ligne", "nombre": "1"}, "b": {"type": "ligne", "nombre": "2"},
      "a": {"type": "poste", "unite": "m"}
    },
    "enfants": {"racine": ["z", "a"], "z": ["y"], "y": ["c", "b"], "a": []}
  })");
  const auto lu = korvane::metre::lireArbreMetre(arbre);
  ASSERT_EQ(lu.postes.size(), 2U);
  EXPECT_EQ(lu.postes[0].id, "y");
  EXPECT_EQ(lu.postes[1].id, "a");
  ASSERT_EQ(lu.postes[0].lignes.size(), 2U);
  EXPECT_EQ(lu.postes[0].lignes[0].id, "c");
  EXPECT_EQ(korvane::metre::quantitesMetre(lu)[0].lignes[1].quantite->texte(), "2");
}

}  // namespace
