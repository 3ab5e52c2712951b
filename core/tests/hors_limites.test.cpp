// A price or an amount out of the numbers' range in one item's composition, or an item's quantity
// times its cost out of limits: that item is not counted and says why, the rest of the project
// is computed, and the freeze stores no cost for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"

namespace {

using Json = nlohmann::json;

// Item `p` costed from its composition (one line of `quantite` of resource `r` at `prix`, with
// the materials' mark-up given), item `p2` at a direct cost of 10; `quantiteP` units of `p` (two
// unless given), two of `p2`, K = 1.
Json projet(const std::string& quantite, const std::string& prix, const std::string& majoration,
            const std::string& quantiteP = "2") {
  return {{"affaire", {{"id", "A"}, {"statut", "brouillon"}}},
          {"metre",
           {{"noeuds",
             {{"p", {{"type", "poste"}, {"quantiteSaisie", quantiteP}}},
              {"p2", {{"type", "poste"}, {"quantiteSaisie", "2"}}}}},
            {"enfants", {{"racine", {"p", "p2"}}}}}},
          {"prix",
           {{"postes",
             {{"p",
               {{"source", "ouvrage"},
                {"composition",
                 {{{"id", "c"}, {"ressourceId", "r"}, {"quantite", quantite}, {"perte", ""}}}}}},
              {"p2", {{"source", "direct"}, {"debourse", "10"}}}}}}},
          {"ressources",
           {{"ressources", {{"r", {{"id", "r"}, {"unite", "u"}, {"nature", "materiau"}}}}},
            {"bibliotheques",
             {{"b", {{"id", "b"}, {"devise", "EUR"}, {"prix", {{"r", {{"valeur", prix}}}}}}}}},
            {"affectations", {{"A", "b"}}},
            {"ordreBibliotheques", {"b"}}}},
          {"parametres",
           {{"majorationMateriaux", majoration},
            {"k",
             {{"fraisChantier", "0"}, {"fraisGeneraux", "0"}, {"aleas", "0"}, {"benefice", "0"}}}}},
          {"maintenant", "2025-06-01T00:00:00Z"}};
}

Json appeler(const std::string& fonction, const Json& entree) {
  const Json reponse = Json::parse(korvane::appel::appeler(fonction, entree.dump()));
  EXPECT_TRUE(reponse["ok"]) << fonction << " : " << reponse;
  return reponse["resultat"];
}

TEST(HorsLimites, LePosteNEstPasCompteEtLeRestEstCalcule) {
  struct Cas {
    const char* nom;
    Json projet;
    bool coutFige;  // the unit cost is in range: the freeze keeps it
  };
  const Cas cas[] = {
      // 10^600 × 10^500: the line's amount is out of range.
      {"quantité de 600 chiffres", projet("1" + std::string(600, '0'), std::string(500, '9'), ""),
       false},
      // The library price, 9.5 × 10^999, marked up by 10 %.
      {"prix majoré", projet("1", "95" + std::string(998, '0'), "10"), false},
      // A cost of 10^500 for 10^600 units: the item's amount is out of range.
      {"quantité × déboursé",
       projet("1", "1" + std::string(500, '0'), "", "1" + std::string(600, '0')), true},
      // 10^995 is in range, but a total of such items may not be: the item is refused too.
      {"montant de 10^995",
       projet("1", "1" + std::string(395, '0'), "", "1" + std::string(600, '0')), true},
  };
  for (const Cas& un : cas) {
    SCOPED_TRACE(un.nom);
    const Json figures = appeler("calculProjet", un.projet);
    const Json& calcul = figures["postes"]["p"]["calcul"];
    EXPECT_EQ(calcul["erreur"], "Nombre trop grand");
    EXPECT_TRUE(calcul["debourse"].is_null());
    EXPECT_TRUE(calcul["prix"].is_null());
    EXPECT_EQ(figures["postes"]["p2"]["calcul"]["prix"]["pu"], "10");
    EXPECT_FALSE(figures["postes"]["p2"]["calcul"].contains("erreur"));
    EXPECT_EQ(figures["totaux"], Json::parse(R"({"chiffres":1,"debourse":"20","marge":"0",
                                                  "postes":2,"vente":"20"})"));
    EXPECT_EQ(figures["dqe"]["dqe"]["postesIncomplets"], Json::array({"p"}));
    EXPECT_EQ(figures["dqe"]["dqe"]["totalHt"], "20");

    const Json gel = appeler("figer", un.projet)["gel"]["postes"];
    EXPECT_EQ(gel["p"]["debourse"].is_null(), !un.coutFige) << gel;
    EXPECT_EQ(gel["p2"]["debourse"], "10");
  }
}

// A session follows a quantity edit that puts the item's amount out of limits, and back.
TEST(HorsLimites, UneSessionSuitLaQuantiteQuiSortDesLimites) {
  const Json entree = projet("1", "10", "");
  const Json ouverture = Json::parse(korvane::appel::ouvrirSession(entree.dump()));
  const int session = ouverture["resultat"]["session"];
  const auto quantiteDeP = [&](const std::string& quantite) {
    const Json patch = {{"metre", {{"noeuds", {{"p", {{"quantiteSaisie", quantite}}}}}}}};
    const Json reponse = Json::parse(korvane::appel::appliquerSession(session, patch.dump()));
    EXPECT_TRUE(reponse["ok"]) << reponse;
    return reponse["resultat"];
  };
  const Json hors = quantiteDeP("1" + std::string(999, '0'));
  EXPECT_EQ(hors["postes"]["p"]["calcul"]["erreur"], "Nombre trop grand");
  EXPECT_EQ(hors["totaux"]["vente"], "20");
  const Json retour = quantiteDeP("3");
  EXPECT_FALSE(retour["postes"]["p"]["calcul"].contains("erreur"));
  EXPECT_EQ(retour["totaux"]["vente"], "50");
  korvane::appel::fermerSession(session);
}

// The increase of an item whose amount leaves the limits is not counted; the others are.
TEST(HorsLimites, LaHausseLaisseDeCoteLePosteHorsLimites) {
  Json entree = projet("1", "1" + std::string(500, '0'), "", "1" + std::string(600, '0'));
  entree["prix"]["postes"]["p2"] = {
      {"source", "ouvrage"},
      {"composition", {{{"id", "c"}, {"ressourceId", "r2"}, {"quantite", "1"}, {"perte", ""}}}}};
  entree["ressources"]["ressources"]["r2"] = {{"id", "r2"}, {"unite", "u"}, {"nature", "materiau"}};
  entree["ressources"]["bibliotheques"]["b"]["prix"]["r2"] = {{"valeur", "100"}};
  entree["regles"] = Json::array({{{"nature", "materiau"}, {"mot", ""}, {"pourcent", "10"}}});
  EXPECT_EQ(appeler("surcoutProjet", entree),
            Json::parse(R"({"surcout":"20","postesNonDetailles":1})"));
}

}  // namespace
