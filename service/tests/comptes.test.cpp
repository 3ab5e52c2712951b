/*
 * Exercises sign-up, sign-in, sessions, company switching and password changes through the HTTP
 * API, once per storage backend, with a fresh empty storage and running service for each test.
 * Tests mostly talk to the service through `Client`, and some start a second `ServiceLance` on a
 * copy of the same storage's options, so both instances share one database while differing in
 * settings such as trusted proxies or limits. Where the API cannot reach, tests open the storage
 * directly: `vieillir` shifts session timestamps to simulate elapsed time, and one test reads the
 * sessions table to check the stored duration.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "banc.hpp"
#include "securite/secrets.hpp"

namespace korvane::service::test {
namespace {

using Comptes = ApiTest;
using nlohmann::json;

// A valid sign-up body; tests replace one field of it so that each refusal can be traced to that
// single field.
json inscription(const std::string& email) {
  return {{"nom", "Awa Koné"},
          {"email", email},
          {"motDePasse", "mot de passe sûr"},
          {"organisation", {{"nom", "Bâtir SARL"}, {"pays", "CI"}, {"devise", "XOF"}}}};
}

TEST_P(Comptes, InscriptionPuisConnexionDonnentLUtilisateurEtSonEntreprise) {
  Client anonyme(port());
  // The address has surrounding spaces and capitals, yet the sign-in below uses the trimmed
  // lowercase form and must succeed, so the service stores it normalised.
  const auto inscrit = anonyme.post("/api/auth/inscription", inscription(" Awa@Exemple.CI "));
  ASSERT_EQ(inscrit.statut, 201) << inscrit.brut;
  const auto cookie = inscrit.entetes.find("Set-Cookie")->second;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Lax"), std::string::npos);
  // Under these test options the session cookie must carry HttpOnly and SameSite=Lax but not the
  // Secure attribute.
  EXPECT_EQ(cookie.find("Secure"), std::string::npos);

  const auto connecte = anonyme.post(
      "/api/auth/connexion", {{"email", "awa@exemple.ci"}, {"motDePasse", "mot de passe sûr"}});
  ASSERT_EQ(connecte.statut, 200) << connecte.brut;
  // The token from the sign-in body is used as a bearer token, the route the desktop client takes
  // instead of the cookie.
  Client awa(port(), connecte.corps["jeton"]);
  const auto moi = awa.get("/api/auth/moi");
  ASSERT_EQ(moi.statut, 200);
  EXPECT_EQ(moi.corps["utilisateur"]["email"], "awa@exemple.ci");
  EXPECT_EQ(moi.corps["utilisateur"]["nom"], "Awa Koné");
  EXPECT_EQ(moi.corps["organisation"]["nom"], "Bâtir SARL");
  EXPECT_EQ(moi.corps["organisation"]["role"], "admin");
  // Sign-up creates exactly one company, with its creator as admin.
  EXPECT_EQ(moi.corps["organisations"].size(), 1U);
}

TEST_P(Comptes, LaSessionPasseParLeCookieEtFinitALaDeconnexion) {
  const auto jeton = inscrire(port(), "awa@exemple.ci").jeton();
  Client sansJeton(port());
  // Another cookie comes first in the header, so the service has to pick `korvane_session` out of
  // several.
  const httplib::Headers cookie{{"Cookie", "autre=1; korvane_session=" + jeton}};
  EXPECT_EQ(sansJeton.get("/api/auth/moi", cookie).statut, 200);

  Client awa(port(), jeton);
  EXPECT_EQ(awa.post("/api/auth/deconnexion").statut, 204);
  // After sign-out every protected route, not only `/moi`, answers 401 with `non_connecte`.
  for (const auto* chemin : {"/api/auth/moi", "/api/documents", "/api/membres"}) {
    const auto refus = awa.get(chemin);
    EXPECT_EQ(refus.statut, 401) << chemin;
    EXPECT_EQ(refus.corps["code"], "non_connecte") << chemin;
  }
  // The cookie carried the same session as the bearer token, so signing out through one ends it
  // for the other.
  EXPECT_EQ(sansJeton.get("/api/auth/moi", cookie).statut, 401);
}

TEST_P(Comptes, RefusDesComptes) {
  // An existing account makes the first case, the same address in capitals, collide: the
  // uniqueness check ignores case.
  inscrire(port(), "awa@exemple.ci");
  Client anonyme(port());
  struct Cas {
    const char* chemin;
    json corps;
    int statut;
    const char* code;
    const char* champ;
  };
  // Both builders use a new address so that only the altered field can fail, not `email_pris`.
  auto avec = [](const char* cle, json valeur) {
    auto corps = inscription("nouveau@exemple.ci");
    corps[cle] = std::move(valeur);
    return corps;
  };
  auto avecOrganisation = [](const char* cle, json valeur) {
    auto corps = inscription("nouveau@exemple.ci");
    corps["organisation"][cle] = std::move(valeur);
    return corps;
  };
  // Wrong password and unknown address give the same 401 and code, so the answer does not reveal
  // whether an account exists.
  const std::vector<Cas> cas{
      {"/api/auth/inscription", inscription("AWA@exemple.ci"), 409, "email_pris", nullptr},
      {"/api/auth/inscription", avec("motDePasse", "123456789"), 400, "demande_invalide",
       "motDePasse"},
      {"/api/auth/inscription", avec("email", "pas-une-adresse"), 400, "demande_invalide", "email"},
      {"/api/auth/inscription", avec("nom", "   "), 400, "demande_invalide", "nom"},
      {"/api/auth/inscription", avecOrganisation("nom", ""), 400, "demande_invalide",
       "organisation.nom"},
      {"/api/auth/inscription", avecOrganisation("pays", "Côte d'Ivoire"), 400, "demande_invalide",
       "organisation.pays"},
      {"/api/auth/inscription", avec("organisation", "Bâtir"), 400, "demande_invalide",
       "organisation"},
      {"/api/auth/connexion",
       {{"email", "awa@exemple.ci"}, {"motDePasse", "mauvais mot"}},
       401,
       "identifiants_invalides",
       nullptr},
      {"/api/auth/connexion",
       {{"email", "inconnu@exemple.ci"}, {"motDePasse", "mot de passe sûr"}},
       401,
       "identifiants_invalides",
       nullptr},
  };
  // `champ` is null for cases whose error names no field, and then the field is not checked.
  for (const auto& [chemin, corps, statut, code, champ] : cas) {
    const auto reponse = anonyme.post(chemin, corps);
    EXPECT_EQ(reponse.statut, statut) << corps.dump();
    EXPECT_EQ(reponse.corps["code"], code) << corps.dump();
    if (champ != nullptr) {
      EXPECT_EQ(reponse.corps["champ"], champ) << corps.dump();
    }
  }
}

TEST_P(Comptes, LesEchecsRepetesBloquentLaConnexionMemeAvecLeBonMotDePasse) {
  inscrire(port(), "awa@exemple.ci");
  inscrire(port(), "binta@exemple.ci");
  Client anonyme(port());
  // Five failed attempts on one address; the sixth is refused with 429 even though its password is
  // right.
  for (int essai = 0; essai < 5; ++essai) {
    EXPECT_EQ(anonyme
                  .post("/api/auth/connexion",
                        {{"email", "awa@exemple.ci"}, {"motDePasse", "mauvais mot"}})
                  .statut,
              401);
  }
  const auto bloque = anonyme.post(
      "/api/auth/connexion", {{"email", "awa@exemple.ci"}, {"motDePasse", "mot de passe sûr"}});
  EXPECT_EQ(bloque.statut, 429);
  EXPECT_EQ(bloque.corps["code"], "trop_de_tentatives");
  // The limit is per address: another account still signs in.
  EXPECT_EQ(anonyme
                .post("/api/auth/connexion",
                      {{"email", "binta@exemple.ci"}, {"motDePasse", "mot de passe sûr"}})
                .statut,
            200);
}

// Two instances on one storage, the second behind a trusted proxy: the attempts are counted in
// the database before any password check, so parallel calls on both cannot pass the limit.
TEST_P(Comptes, DesEssaisEnParalleleNeVerifientPasPlusDeMotsDePasseQueLaLimite) {
  inscrire(port(), "awa@exemple.ci");
  inscrire(port(), "binta@exemple.ci");
  // The copied options point at the same storage, so the second instance shares the attempt
  // counter kept in the database.
  auto options = stockage().options();
  // The loopback address is the trusted proxy, so this instance takes the client address from
  // `X-Forwarded-For`.
  options.proxysDeConfiance = {"127.0.0.1"};
  const ServiceLance derriereProxy(options);
  const httplib::Headers attaquant{{"X-Forwarded-For", "203.0.113.7"}};
  const auto mauvais = json{{"email", "awa@exemple.ci"}, {"motDePasse", "mauvais mot"}}.dump();
  // `verificationsMotDePasse` counts password checks made in this process; the difference measures
  // how many the burst caused on both instances.
  const auto avant = verificationsMotDePasse();
  std::atomic<int> refus{0};
  {
    std::vector<std::jthread> essais;
    // 300 requests alternate between the two instances: even ones to the first service, odd ones
    // to the proxied one.
    for (int essai = 0; essai < 300; ++essai) {
      const auto cible = essai % 2 == 0 ? port() : derriereProxy.port();
      essais.emplace_back([&, cible] {
        Client client(cible);
        if (client.envoyer("POST", "/api/auth/connexion", mauvais, "application/json", attaquant)
                .statut == 429) {
          ++refus;
        }
      });
    }
  }
  // Exactly the limit of 5 passwords was checked; the other 300 - 5 = 295 requests were refused
  // with 429 without any check.
  EXPECT_EQ(verificationsMotDePasse() - avant, 5U);
  EXPECT_EQ(refus, 295);

  Client utilisateur(derriereProxy.port());
  const auto binta = json{{"email", "binta@exemple.ci"}, {"motDePasse", "mot de passe sûr"}}.dump();
  // Another account from another forwarded address is not affected by the burst on Awa's address.
  EXPECT_EQ(utilisateur
                .envoyer("POST", "/api/auth/connexion", binta, "application/json",
                         {{"X-Forwarded-For", "198.51.100.2"}})
                .statut,
            200);
}

TEST_P(Comptes, InscriptionsEtAcceptationsSontLimiteesParClient) {
  auto options = stockage().options();
  options.tentativesParClient = 2;
  options.proxysDeConfiance = {"127.0.0.1"};
  const ServiceLance service(options);
  Client anonyme(service.port());
  const httplib::Headers client{{"X-Forwarded-For", "203.0.113.7"}};
  for (const auto* email : {"a@exemple.ci", "b@exemple.ci"}) {
    EXPECT_EQ(anonyme
                  .envoyer("POST", "/api/auth/inscription", inscription(email).dump(),
                           "application/json", client)
                  .statut,
              201);
  }
  const auto refus =
      anonyme.envoyer("POST", "/api/auth/inscription", inscription("c@exemple.ci").dump(),
                      "application/json", client);
  EXPECT_EQ(refus.statut, 429);
  EXPECT_EQ(refus.corps["code"], "trop_de_tentatives");
  EXPECT_EQ(anonyme
                .envoyer("POST", "/api/auth/inscription", inscription("c@exemple.ci").dump(),
                         "application/json", {{"X-Forwarded-For", "198.51.100.2"}})
                .statut,
            201);
  const auto corps = json{{"nom", "Binta"}, {"motDePasse", "mot de passe sûr"}}.dump();
  // Invitation acceptance from the same address gets two answers (404 for the unknown token) and
  // then 429 as well.
  for (int essai = 0; essai < 2; ++essai) {
    EXPECT_EQ(anonyme
                  .envoyer("POST", "/api/invitations/inconnue/accepter", corps, "application/json",
                           client)
                  .statut,
              404);
  }
  EXPECT_EQ(
      anonyme
          .envoyer("POST", "/api/invitations/inconnue/accepter", corps, "application/json", client)
          .statut,
      429);
}

TEST_P(Comptes, ChangerDEntrepriseEtQuitterLaDerniere) {
  auto awa = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto binta = inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  // The response body carries the invitation token, which the invitee puts in the acceptance path.
  const auto invitation =
      binta.post("/api/invitations", {{"email", "awa@exemple.ci"}, {"role", "lecteur"}});
  ASSERT_EQ(
      awa.post("/api/invitations/" + invitation.corps["jeton"].get<std::string>() + "/accepter")
          .statut,
      204);
  // Accepting moves the session to the new company.
  auto moi = awa.get("/api/auth/moi").corps;
  EXPECT_EQ(moi["organisation"]["nom"], "Routes du Sahel");
  EXPECT_EQ(moi["organisation"]["role"], "lecteur");
  ASSERT_EQ(moi["organisations"].size(), 2U);

  // The order of `organisations` is not relied on; Bâtir is picked by name.
  const auto batir = moi["organisations"][0]["nom"] == "Bâtir SARL" ? moi["organisations"][0]
                                                                    : moi["organisations"][1];
  EXPECT_EQ(
      awa.post("/api/auth/organisation", {{"organisationId", batir["organisationId"]}}).statut,
      204);
  EXPECT_EQ(awa.get("/api/auth/moi").corps["organisation"]["nom"], "Bâtir SARL");
  const auto etrangere = binta.get("/api/auth/moi").corps["organisation"]["organisationId"];
  // Chantal belongs only to her own company, so switching to Binta's is refused with `non_membre`.
  auto intruse = inscrire(port(), "chantal@exemple.ci");
  EXPECT_EQ(intruse.post("/api/auth/organisation", {{"organisationId", etrangere}}).corps["code"],
            "non_membre");

  // Binta hands over and leaves her only company: her account belongs to none any more.
  const auto awaId = awa.get("/api/auth/moi").corps["utilisateur"]["id"].get<std::string>();
  const auto bintaId = binta.get("/api/auth/moi").corps["utilisateur"]["id"].get<std::string>();
  // Binta makes Awa admin and then removes herself from her only company.
  ASSERT_EQ(binta.put("/api/membres/" + awaId, {{"role", "admin"}}).statut, 204);
  ASSERT_EQ(binta.supprimer("/api/membres/" + bintaId).statut, 204);
  // The session survives but reports `sans_organisation`, and a new sign-in is refused with 403
  // and the same code.
  EXPECT_EQ(binta.get("/api/auth/moi").corps["code"], "sans_organisation");
  const auto connexion = Client(port()).post(
      "/api/auth/connexion", {{"email", "binta@exemple.ci"}, {"motDePasse", "mot de passe sûr"}});
  EXPECT_EQ(connexion.statut, 403);
  EXPECT_EQ(connexion.corps["code"], "sans_organisation");
}

// Moves a session's last use and its end into the past, as time passing would.
void vieillir(const Stockage& stockage, const std::string& jeton, std::int64_t inutilisee,
              std::int64_t depassee) {
  // The ageing writes directly in a write transaction, bypassing the API, by subtracting seconds
  // from both timestamps.
  stockage.ouvrir()->transaction(Acces::ecriture, [&](Connexion& connexion) {
    // Rows are found by `empreinteJeton(jeton)`, so the table is keyed by the token's fingerprint,
    // not the token text.
    connexion.executer(
        "UPDATE sessions SET vu_le = vu_le - ?, expire_le = expire_le - ? WHERE empreinte = ?",
        {inutilisee, depassee, empreinteJeton(jeton)});
  });
}

std::string connecter(std::uint16_t port, const std::string& email,
                      const std::string& motDePasse = "mot de passe sûr",
                      const httplib::Headers& entetes = {}) {
  const auto reponse = Client(port).envoyer(
      "POST", "/api/auth/connexion", json{{"email", email}, {"motDePasse", motDePasse}}.dump(),
      "application/json", entetes);
  // Any status other than 200 gives an empty string, which callers test to tell failure from
  // success.
  return reponse.statut == 200 ? reponse.corps["jeton"].get<std::string>() : std::string();
}

// A browser's cookie ends after 12 hours unused, the desktop's stored token after 7 days, and
// both 30 days after sign-in whatever their use.
TEST_P(Comptes, LesSessionsFinissentInutiliseesOuAuBoutDeLeurDuree) {
  inscrire(port(), "awa@exemple.ci");
  constexpr std::int64_t heure = 3600;
  struct Cas {
    const char* quoi;
    bool cookie;
    std::int64_t inutilisee;
    std::int64_t depassee;
    int statut;
  };
  // Each limit is tested just on either side: 11 h and 13 h around the cookie's 12 h, 6 and 8 days
  // around the token's 7 days, and 30 days plus one second for the total duration.
  for (const auto& c : {Cas{"navigateur, 11 h sans usage", true, 11 * heure, 0, 200},
                        Cas{"navigateur, 13 h sans usage", true, 13 * heure, 0, 401},
                        Cas{"poste, 6 jours sans usage", false, 6 * 24 * heure, 0, 200},
                        Cas{"poste, 8 jours sans usage", false, 8 * 24 * heure, 0, 401},
                        Cas{"au-delà de la durée", false, 0, 30 * 24 * heure + 1, 401}}) {
    // Each case signs in afresh, since an aged or expired session cannot be reused for the next
    // case.
    const auto jeton = connecter(port(), "awa@exemple.ci");
    ASSERT_FALSE(jeton.empty());
    vieillir(stockage(), jeton, c.inutilisee, c.depassee);
    const auto reponse =
        c.cookie ? Client(port()).get("/api/auth/moi", {{"Cookie", "korvane_session=" + jeton}})
                 : Client(port(), jeton).get("/api/documents");
    EXPECT_EQ(reponse.statut, c.statut) << c.quoi;
  }
  // Each use starts the idle time again.
  const auto jeton = connecter(port(), "awa@exemple.ci");
  const httplib::Headers cookie{{"Cookie", "korvane_session=" + jeton}};
  // 3 × 11 h = 33 h in total, but never more than 11 h between two uses, so the session stays
  // valid.
  for (int jour = 0; jour < 3; ++jour) {
    vieillir(stockage(), jeton, 11 * heure, 0);
    EXPECT_EQ(Client(port()).get("/api/auth/moi", cookie).statut, 200) << jour;
  }
}

TEST_P(Comptes, LaDureeDesSessionsVientDesReglages) {
  auto options = stockage().options();
  // With a total of 3600 s, both the cookie's Max-Age and the stored `expire_le - vu_le` of the
  // single new session must equal 3600.
  options.sessions.totale = 3600;
  const ServiceLance service(options);
  const auto inscrit =
      Client(service.port()).post("/api/auth/inscription", inscription("awa@exemple.ci"));
  EXPECT_NE(inscrit.entetes.find("Set-Cookie")->second.find("Max-Age=3600;"), std::string::npos);
  const auto duree = stockage().ouvrir()->transaction(Acces::lecture, [](Connexion& connexion) {
    return entier(connexion.executer("SELECT expire_le - vu_le FROM sessions", {}).at(0).at(0));
  });
  EXPECT_EQ(duree, 3600);
}

// A token planted in the browser before sign-in (session fixation) is worth nothing after it.
TEST_P(Comptes, LaConnexionRemplaceLaSessionPresentee) {
  const auto avant = inscrire(port(), "awa@exemple.ci").jeton();
  // The earlier token is presented as a cookie during sign-in; a different token comes back and
  // the earlier one is rejected.
  const auto apres = connecter(port(), "awa@exemple.ci", "mot de passe sûr",
                               {{"Cookie", "korvane_session=" + avant}});
  ASSERT_FALSE(apres.empty());
  EXPECT_NE(apres, avant);
  EXPECT_EQ(Client(port(), avant).get("/api/auth/moi").statut, 401);
  EXPECT_EQ(Client(port(), apres).get("/api/auth/moi").statut, 200);
}

TEST_P(Comptes, ChangerLeMotDePasseFermeLesAutresSessions) {
  auto ici = inscrire(port(), "awa@exemple.ci");
  Client ailleurs(port(), connecter(port(), "awa@exemple.ci"));
  struct Cas {
    const char* quoi;
    Client* client;
    json corps;
    int statut;
    const char* code;
  };
  Client anonyme(port());
  const std::vector<Cas> refus{
      {"sans session",
       &anonyme,
       {{"motDePasse", "mot de passe sûr"}, {"nouveauMotDePasse", "nouveau mot sûr"}},
       401,
       "non_connecte"},
      {"mot de passe actuel faux",
       &ici,
       {{"motDePasse", "pas le bon"}, {"nouveauMotDePasse", "nouveau mot sûr"}},
       403,
       "mot_de_passe_incorrect"},
      {"nouveau trop court",
       &ici,
       {{"motDePasse", "mot de passe sûr"}, {"nouveauMotDePasse", "court"}},
       400,
       "demande_invalide"},
      {"champ manquant", &ici, {{"nouveauMotDePasse", "nouveau mot sûr"}}, 400, "demande_invalide"},
  };
  // The refusals run first, and the other session at 508 must still work afterwards: a failed
  // change closes nothing.
  for (const auto& c : refus) {
    const auto reponse = c.client->post("/api/auth/mot-de-passe", c.corps);
    EXPECT_EQ(reponse.statut, c.statut) << c.quoi;
    EXPECT_EQ(reponse.corps["code"], c.code) << c.quoi;
  }
  EXPECT_EQ(ailleurs.get("/api/auth/moi").statut, 200);

  ASSERT_EQ(ici.post("/api/auth/mot-de-passe",
                     {{"motDePasse", "mot de passe sûr"}, {"nouveauMotDePasse", "nouveau mot sûr"}})
                .statut,
            204);
  // After the change the session that made it stays valid, the other is closed, and only the new
  // password signs in.
  EXPECT_EQ(ici.get("/api/auth/moi").statut, 200);
  EXPECT_EQ(ailleurs.get("/api/auth/moi").statut, 401);
  EXPECT_TRUE(connecter(port(), "awa@exemple.ci").empty());
  EXPECT_FALSE(connecter(port(), "awa@exemple.ci", "nouveau mot sûr").empty());
}

// Each test runs once per backend listed by `moteurs()`, with the backend name as suffix.
INSTANTIATE_TEST_SUITE_P(Moteurs, Comptes, moteurs(), nomDuMoteur);

}  // namespace
}  // namespace korvane::service::test
