// Bounds and orders of the take-off computations that a table of cases cannot hold: generated
// inputs at and beyond each limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/metre/developpement.hpp"
#include "korvane/metre/formule.hpp"
#include "korvane/metre/quantites.hpp"
#include "korvane/prix/structure.hpp"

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

// Records are searched from where the previous search ended: child lists in key order, in
// reverse, scattered, naming keys between others or absent, all read as with a plain search.
TEST(Arbre, TrouveLesNoeudsQuelQueSoitLOrdreDesListes) {
  constexpr int postes = 30;
  json arbre = {{"noeuds", {{"lot", {{"type", "lot"}}}}}, {"enfants", json::object()}};
  std::vector<std::string> attendus;
  json racine = json::array({"lot"});
  for (int rang = 0; rang < postes; ++rang) {
    const std::string id = std::string("p").append(std::to_string(rang * 7 % postes));  // scattered
    attendus.push_back(id);
    arbre["noeuds"][id] = {{"type", "poste"}, {"unite", "u"}};
    json lignes = json::array();
    for (int ligne = 0; ligne < 3; ++ligne) {
      const std::string idLigne = id + "-l" + std::to_string(ligne);
      arbre["noeuds"][idLigne] = {{"type", "ligne"}, {"nombre", std::to_string(ligne + 1)}};
      lignes.push_back(idLigne);
    }
    if (rang % 2 == 1) {
      std::reverse(lignes.begin(), lignes.end());
    }
    if (rang % 3 != 0) {  // the others have no child list at all
      arbre["enfants"][id] = lignes;
    }
    (rang < postes / 2 ? arbre["enfants"]["lot"] : racine).push_back(id);
  }
  arbre["enfants"]["racine"] = racine;
  const auto lu = korvane::metre::lireArbreMetre(arbre);
  ASSERT_EQ(lu.postes.size(), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(lu.postes[i].id, attendus[i]);
    const std::string derniere = i % 3 == 0 ? "" : i % 2 == 1 ? "-l0" : "-l2";
    if (!derniere.empty()) {
      ASSERT_EQ(lu.postes[i].lignes.size(), 3U);
      EXPECT_EQ(lu.postes[i].lignes.back().id, attendus[i] + derniere);
    }
  }
  const auto structure = korvane::prix::lireStructureMetre(arbre);
  ASSERT_EQ(structure.elements.size(), attendus.size() + 1);
  EXPECT_EQ(structure.elements[1].id, attendus.front());
  EXPECT_EQ(structure.elements.back().id, attendus.back());
  ASSERT_EQ(structure.ordreIds.size(), structure.elements.size());
  for (std::size_t i = 1; i < structure.ordreIds.size(); ++i) {
    EXPECT_LT(structure.elements[structure.ordreIds[i - 1]].id,
              structure.elements[structure.ordreIds[i]].id);
  }
  // A key between two neighbours that the tree does not hold, right after them.
  arbre["enfants"]["p1"] = {"p1-l0", "p1-l1", "p1-l10"};
  try {
    korvane::metre::lireArbreMetre(arbre);
    FAIL() << "noeud inconnu accepté";
  } catch (const korvane::appel::EntreeInvalide& erreur) {
    EXPECT_EQ(erreur.champ(), "enfants.p1");
    EXPECT_STREQ(erreur.what(), "noeud inconnu : p1-l10");
  }
}

}  // namespace
