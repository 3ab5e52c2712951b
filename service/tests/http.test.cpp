/*
 * Talks raw HTTP to the service. It checks that request bodies are bounded and read only after
 * authentication and authorisation, and that slow or surplus connections are closed.
 * ConnexionBrute sends bytes exactly as written, so the tests control headers and chunking
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "banc.hpp"

namespace korvane::service::test {
namespace {

using Http = ApiTest;
using namespace std::chrono_literals;

// Keeps the status line up to the first carriage return. If there is none, find gives npos and the
// whole reply is kept.
std::string statutDe(const std::string& reponse) { return reponse.substr(0, reponse.find('\r')); }

// Bodies that cannot be held: refused from their declared length or as soon as the bound is
// passed, and a body is read only once the caller may send it.
TEST_P(Http, LesCorpsSontBornesEtLusApresLeControle) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  auto lecteur = ajouterMembre(awa, port(), "fatou@exemple.ci", "lecteur");
  const auto hote = "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  const auto entetesDocument = [&hote](const std::string& jeton, const std::string& longueur) {
    return "PUT /api/documents/metre/p1 HTTP/1.1\r\n" + hote +
           "Content-Type: application/json\r\nAuthorization: Bearer " + jeton + "\r\n" + longueur +
           "\r\n";
  };
  struct Cas {
    const char* quoi;
    std::string envoi;
    const char* statut;
    const char* code;
  };
  // An unknown session announcing 16000000 bytes gets 401, and a reader gets 403, from the headers
  // alone before any body is sent. Declaring 999999999 bytes gets 413 from the length alone. The
  // login request sends one 0x4000-byte (16384) chunk with no terminator, so its 413 must come
  // once that chunk passes the route's bound.
  const std::vector<Cas> cas{
      {"sans session, 16 Mio annoncés", entetesDocument("inconnu", "Content-Length: 16000000\r\n"),
       "HTTP/1.1 401 Unauthorized", "non_connecte"},
      {"lecteur, corps découpé", entetesDocument(lecteur.jeton(), "Transfer-Encoding: chunked\r\n"),
       "HTTP/1.1 403 Forbidden", "lecture_seule"},
      {"longueur au-delà du document",
       entetesDocument(awa.jeton(), "Content-Length: 999999999\r\n"),
       "HTTP/1.1 413 Payload Too Large", "corps_trop_gros"},
      {"compte, corps découpé sans fin",
       "POST /api/auth/connexion HTTP/1.1\r\n" + hote +
           "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n4000\r\n" +
           std::string(0x4000, ' ') + "\r\n",
       "HTTP/1.1 413 Payload Too Large", "corps_trop_gros"},
  };
  for (const auto& c : cas) {
    // Each case uses a fresh connection, since a refusal may close it.
    ConnexionBrute connexion(port());
    ASSERT_TRUE(connexion.envoyer(c.envoi)) << c.quoi;
    const auto reponse = connexion.recevoir(5s);
    EXPECT_EQ(statutDe(reponse), c.statut) << c.quoi;
    EXPECT_NE(reponse.find(c.code), std::string::npos) << c.quoi << " : " << reponse;
  }
  EXPECT_EQ(Client(port()).get("/api/sante").statut, 200);
}

TEST_P(Http, LesConnexionsLentesEtEnSurnombreSontFermees) {
  // A separate service with a header delay of 1 and at most 4 connections, so both limits are
  // reached quickly.
  auto options = stockage().options();
  options.delaiEntetes = 1;
  options.connexionsMax = 4;
  const ServiceLance service(options);
  // Headers that never end are dropped once the delay is over, whatever trickles in.
  ConnexionBrute lente(service.port());
  ASSERT_TRUE(lente.envoyer("GET /api/sante HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  EXPECT_TRUE(lente.fermeeDans(3s));

  std::vector<std::unique_ptr<ConnexionBrute>> ouvertes;
  ouvertes.reserve(4);
  for (int i = 0; i < 4; ++i) {
    ouvertes.push_back(std::make_unique<ConnexionBrute>(service.port()));
  }
  // The pause lets the service register the four idle connections before the fifth one arrives and
  // is answered with 503.
  std::this_thread::sleep_for(100ms);
  ConnexionBrute enTrop(service.port());
  const auto refus = enTrop.recevoir(2s);
  EXPECT_EQ(statutDe(refus), "HTTP/1.1 503 Service Unavailable");
  EXPECT_NE(refus.find("service_occupe"), std::string::npos);
  ouvertes.clear();
  // Once the idle ones are gone, the service answers again.
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(Client(service.port()).get("/api/sante").statut, 200);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Http, moteurs(), nomDuMoteur);

}  // namespace
}  // namespace korvane::service::test
