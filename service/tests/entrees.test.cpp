/*
 * Drives malformed or hostile requests through the running service and checks that each is refused
 * with the expected HTTP status and a machine-readable error code, then that the service still
 * answers its health route. A second test checks that the path written to the log hides invitation
 * tokens. The parameterized suite runs once for each engine returned by moteurs().
 */
#include <gtest/gtest.h>

#include "banc.hpp"
#include "http/journal.hpp"

namespace korvane::service::test {
namespace {

using Entrees = ApiTest;

TEST_P(Entrees, LesMauvaisesEntreesRecoiventUn4xxAvecUnCode) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  const std::string json = "application/json";
  const std::string document = "/api/documents/metre/p1";
  // One refused request. Leaving champ at nullptr skips the field check. An empty string instead
  // requires the response to carry no champ or an empty one, since value() falls back to "" when
  // the key is absent.
  struct Cas {
    const char* quoi;
    std::string methode;
    std::string chemin;
    std::string corps;
    std::string typeContenu;
    int statut;
    const char* code;
    const char* champ = nullptr;
  };
  // The cases cover body parsing, field validation, path keys and query markers. For example, 17U
  // << 20U is 17 MiB, refused as too large, and 100000 nested brackets are refused as too deep.
  // The 23-digit depuis value lies beyond the range of a 64-bit integer.
  const std::vector<Cas> cas{
      {"JSON tronqué", "PUT", document, R"({"version":0,)", json, 400, "json_invalide"},
      {"UTF-8 invalide", "PUT", document, "{\"version\":0,\"contenu\":\"\xff\xfe\"}", json, 400,
       "json_invalide"},
      {"pas du JSON", "PUT", document, R"({"version":0,"contenu":1})", "text/plain", 415,
       "type_contenu"},
      {"imbrication sans fin", "PUT", document,
       R"({"version":0,"contenu":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       json, 400, "json_trop_profond"},
      {"corps énorme", "PUT", document,
       R"({"version":0,"contenu":")" + std::string(17U << 20U, 'a') + "\"}", json, 413,
       "corps_trop_gros"},
      {"pas un objet", "PUT", document, "[1]", json, 400, "demande_invalide", ""},
      {"version en texte", "PUT", document, R"({"version":"1","contenu":1})", json, 400,
       "demande_invalide", "version"},
      {"version négative", "PUT", document, R"({"version":-1,"contenu":1})", json, 400,
       "demande_invalide", "version"},
      {"version décimale", "PUT", document, R"({"version":1.5,"contenu":1})", json, 400,
       "demande_invalide", "version"},
      {"contenu absent", "PUT", document, R"({"version":0})", json, 400, "demande_invalide",
       "contenu"},
      {"champ inconnu", "PUT", document, R"({"version":0,"contenu":1,"admin":true})", json, 400,
       "demande_invalide", "admin"},
      {"booléen attendu", "PUT", "/api/organisation/partage", R"({"partage":"oui"})", json, 400,
       "demande_invalide", "partage"},
      {"rôle en nombre", "POST", "/api/invitations", R"({"email":"x@exemple.ci","role":3})", json,
       400, "demande_invalide", "role"},
      {"remontée dans la clé", "PUT", "/api/documents/metre/..", "{}", json, 400,
       "demande_invalide", "cle"},
      {"remontée encodée", "PUT", "/api/documents/metre/%2e%2e", "{}", json, 400,
       "demande_invalide", "cle"},
      {"barre encodée", "PUT", "/api/documents/metre/a%2Fb", "{}", json, 404, "introuvable"},
      {"octet nul", "PUT", "/api/documents/metre/a%00b", "{}", json, 400, "demande_invalide",
       "cle"},
      {"type en capitales", "PUT", "/api/documents/Metre/p1", "{}", json, 400, "type_inconnu",
       nullptr},
      {"type que l'interface n'emploie pas", "PUT", "/api/documents/notes/p1", "{}", json, 400,
       "type_inconnu", nullptr},
      {"identifiant en UTF-8 invalide", "DELETE", "/api/membres/%FF%FE", "", "", 404,
       "membre_inconnu"},
      {"jeton d'invitation piégé", "GET", "/api/invitations/%27%20OR%201%3D1", "", "", 404,
       "invitation_inconnue"},
      {"marqueur illisible", "GET", "/api/documents?depuis=hier", "", "", 400, "demande_invalide",
       "depuis"},
      {"marqueur démesuré", "GET", "/api/documents?depuis=99999999999999999999999", "", "", 400,
       "demande_invalide", "depuis"},
      {"route inconnue", "GET", "/api/inconnue", "", "", 404, "introuvable"},
  };
  for (const auto& c : cas) {
    // Every request goes out with awa's session, so the refusals come from input checks rather
    // than from a missing login.
    const auto reponse = awa.envoyer(c.methode, c.chemin, c.corps, c.typeContenu);
    // Only the first 200 characters of the raw response are printed, which keeps a failure on the
    // 17 MiB case readable.
    EXPECT_EQ(reponse.statut, c.statut) << c.quoi << " : " << reponse.brut.substr(0, 200);
    EXPECT_EQ(reponse.corps["code"], c.code) << c.quoi;
    if (c.champ != nullptr) {
      EXPECT_EQ(reponse.corps.value("champ", ""), c.champ) << c.quoi;
    }
  }
  // A bearer token shaped like SQL must be treated as an unknown session, and a fresh client must
  // still reach the health route afterwards.
  Client intrus(port(), "' OR 1=1 --");
  EXPECT_EQ(intrus.get("/api/documents").corps["code"], "non_connecte");
  EXPECT_EQ(Client(port()).get("/api/sante").statut, 200);
}

// Tokens after /api/invitations/ or /invitation/ are replaced by *** while any trailing segment
// such as /accepter is kept. Other paths are logged unchanged.
TEST(Journal, MasqueLesJetonsDInvitation) {
  const std::vector<std::pair<const char*, const char*>> cas{
      {"/api/invitations/s3cr3t", "/api/invitations/***"},
      {"/api/invitations/s3cr3t/accepter", "/api/invitations/***/accepter"},
      {"/invitation/s3cr3t", "/invitation/***"},
      {"/api/documents/metre/p1", "/api/documents/metre/p1"},
  };
  for (const auto& [chemin, attendu] : cas) {
    EXPECT_EQ(cheminJournalisable(chemin), attendu);
  }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Entrees, moteurs(), nomDuMoteur);

}  // namespace
}  // namespace korvane::service::test
