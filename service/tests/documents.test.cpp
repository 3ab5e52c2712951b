#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <tuple>

#include "banc.hpp"

namespace korvane::service::test {
namespace {

using Documents = ApiTest;
using nlohmann::json;

const std::string cheminMetre = "/api/documents/metre/7d1b3c2e-5a8f-4c1e-9b2d-1f3a4c5e6d70";

TEST_P(Documents, VersionsConflitsEtSuppressions) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  const json arbre{{"noeuds", json::object()}, {"enfants", {{"racine", json::array()}}}};
  auto ecrit = awa.put(cheminMetre, {{"version", 0}, {"contenu", arbre}});
  ASSERT_EQ(ecrit.statut, 200) << ecrit.brut;
  EXPECT_EQ(ecrit.corps["version"], 1);
  EXPECT_EQ(awa.put(cheminMetre, {{"version", 1}, {"contenu", {{"a", 2}}}}).corps["version"], 2);

  // A writer who still knows version 1 gets the stored document back.
  const auto perime = awa.put(cheminMetre, {{"version", 1}, {"contenu", {{"a", 3}}}});
  EXPECT_EQ(perime.statut, 409);
  EXPECT_EQ(perime.corps["code"], "conflit");
  EXPECT_EQ(perime.corps["document"], (json{{"version", 2}, {"contenu", {{"a", 2}}}}));
  // A version for a document that does not exist: conflict without a document.
  const auto inexistant = awa.put("/api/documents/prix/x", {{"version", 4}, {"contenu", 1}});
  EXPECT_EQ(inexistant.statut, 409);
  EXPECT_FALSE(inexistant.corps.contains("document"));

  const auto charge = awa.get("/api/documents");
  ASSERT_EQ(charge.statut, 200);
  const auto horodatage = charge.corps["horodatage"].get<std::string>();
  ASSERT_EQ(charge.corps["documents"].size(), 1U);
  EXPECT_EQ(charge.corps["documents"][0], (json{{"type", "metre"},
                                                {"cle", "7d1b3c2e-5a8f-4c1e-9b2d-1f3a4c5e6d70"},
                                                {"version", 2},
                                                {"contenu", {{"a", 2}}}}));
  EXPECT_EQ(awa.get("/api/documents?depuis=" + horodatage).corps["documents"], json::array());

  // A deletion is a null content, reported by polling, and the document can be written again.
  EXPECT_EQ(awa.put(cheminMetre, {{"version", 2}, {"contenu", nullptr}}).corps["version"], 3);
  EXPECT_EQ(awa.put("/api/documents/affaire/p1", {{"version", 0}, {"contenu", "é"}}).statut, 200);
  const auto sondage = awa.get("/api/documents?depuis=" + horodatage);
  EXPECT_EQ(sondage.corps["documents"],
            (json{{{"type", "metre"},
                   {"cle", "7d1b3c2e-5a8f-4c1e-9b2d-1f3a4c5e6d70"},
                   {"version", 3},
                   {"contenu", nullptr}},
                  {{"type", "affaire"}, {"cle", "p1"}, {"version", 1}, {"contenu", "é"}}}));
  EXPECT_NE(sondage.corps["horodatage"], horodatage);
  EXPECT_EQ(awa.put(cheminMetre, {{"version", 3}, {"contenu", 5}}).corps["version"], 4);
}

TEST_P(Documents, UneEntrepriseNeVoitNiNEcritLesDocumentsDUneAutre) {
  auto awa = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto binta = inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  ASSERT_EQ(awa.put(cheminMetre, {{"version", 0}, {"contenu", "de Bâtir"}}).statut, 200);
  EXPECT_EQ(binta.get("/api/documents").corps["documents"], json::array());
  EXPECT_EQ(binta.get("/api/documents?depuis=0").corps["documents"], json::array());
  // Same type and key in another company: another document, from version 0.
  EXPECT_EQ(binta.put(cheminMetre, {{"version", 0}, {"contenu", "du Sahel"}}).corps["version"], 1);
  EXPECT_EQ(awa.get("/api/documents").corps["documents"][0]["contenu"], "de Bâtir");
}

// A session whose company changed under it (member removed, company switched in another tab)
// is never moved to another company: its document calls are refused and write nowhere.
TEST_P(Documents, UneSessionNeGlissePasVersUneAutreEntreprise) {
  auto binta = inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  auto awa = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  const auto batirId = awa.get("/api/auth/moi").corps["organisation"]["organisationId"];
  const auto sahelId = binta.get("/api/auth/moi").corps["organisation"]["organisationId"];
  const auto invitation =
      binta.post("/api/invitations", {{"email", "awa@exemple.ci"}, {"role", "chiffreur"}});
  ASSERT_EQ(
      awa.post("/api/invitations/" + invitation.corps["jeton"].get<std::string>() + "/accepter")
          .statut,
      204);
  const auto awaId = awa.get("/api/auth/moi").corps["utilisateur"]["id"].get<std::string>();
  ASSERT_EQ(binta.supprimer("/api/membres/" + awaId).statut, 204);

  const auto document = json{{"version", 0}, {"contenu", "pour le Sahel"}}.dump();
  const std::vector<std::tuple<const char*, std::string, std::string>> appels{
      {"GET", "/api/documents", ""},
      {"GET", "/api/documents?depuis=0", ""},
      {"PUT", cheminMetre, document},
  };
  for (const auto& [methode, chemin, corps] : appels) {
    const auto refus = awa.envoyer(methode, chemin, corps, corps.empty() ? "" : "application/json");
    EXPECT_EQ(refus.statut, 403) << methode << ' ' << chemin;
    EXPECT_EQ(refus.corps["code"], "organisation_retiree") << methode << ' ' << chemin;
  }
  // The user sees no current company and the ones left, and switches explicitly.
  const auto moi = awa.get("/api/auth/moi").corps;
  EXPECT_TRUE(moi["organisation"].is_null());
  ASSERT_EQ(moi["organisations"].size(), 1U);
  ASSERT_EQ(awa.post("/api/auth/organisation", {{"organisationId", batirId}}).statut, 204);
  EXPECT_EQ(awa.get("/api/documents").corps["documents"], json::array());

  // A client that names the company it synchronises is refused once the session works in
  // another; older clients that name none go on as before.
  const httplib::Headers sahel{{"X-Korvane-Organisation", sahelId.get<std::string>()}};
  const httplib::Headers batir{{"X-Korvane-Organisation", batirId.get<std::string>()}};
  const auto ecritureSahel = awa.envoyer("PUT", cheminMetre, document, "application/json", sahel);
  EXPECT_EQ(ecritureSahel.statut, 403);
  EXPECT_EQ(ecritureSahel.corps["code"], "organisation_changee");
  EXPECT_EQ(awa.get("/api/documents", sahel).corps["code"], "organisation_changee");
  EXPECT_EQ(awa.get("/api/documents", batir).corps["documents"], json::array());
  EXPECT_EQ(awa.envoyer("PUT", cheminMetre, document, "application/json", batir).statut, 200);
  EXPECT_EQ(binta.get("/api/documents").corps["documents"], json::array());
}

TEST_P(Documents, LesEcrituresRestentDansLesQuotas) {
  auto options = stockage().options();
  options.tailleDocument = 1000;
  options.quotaOrganisation = 2500;
  const ServiceLance service(options);
  auto awa = inscrire(service.port(), "awa@exemple.ci");
  auto binta = inscrire(service.port(), "binta@exemple.ci", "Routes du Sahel");
  // A JSON string whose text is `octets` bytes long.
  const auto texte = [](std::size_t octets) { return json(std::string(octets - 2, 'x')); };
  struct Cas {
    const char* chemin;
    json contenu;
    int version;
    int statut;
    const char* code;
  };
  const std::vector<Cas> cas{
      {"/api/documents/metre/a", texte(1001), 0, 413, "document_trop_gros"},
      {"/api/documents/metre/a", texte(3000), 0, 413, "corps_trop_gros"},
      {"/api/documents/metre/a", texte(1000), 0, 200, nullptr},
      {"/api/documents/prix/b", texte(1000), 0, 200, nullptr},
      {"/api/documents/affaire/c", texte(501), 0, 507, "quota_depasse"},
      {"/api/documents/affaire/c", texte(500), 0, 200, nullptr},
      {"/api/documents/affaire/c", texte(501), 1, 507, "quota_depasse"},
      {"/api/documents/metre/a", nullptr, 1, 200, nullptr},
      {"/api/documents/affaire/c", texte(1000), 1, 200, nullptr},
  };
  for (const auto& [chemin, contenu, version, statut, code] : cas) {
    const auto reponse = awa.put(chemin, {{"version", version}, {"contenu", contenu}});
    EXPECT_EQ(reponse.statut, statut) << chemin << " " << contenu.dump().size();
    if (code != nullptr) {
      EXPECT_EQ(reponse.corps["code"], code) << chemin;
    }
  }
  // The quota is the company's own.
  EXPECT_EQ(binta.put("/api/documents/metre/a", {{"version", 0}, {"contenu", texte(1000)}}).statut,
            200);
}

TEST_P(Documents, DroitsDesRolesSurLesDocuments) {
  auto admin = inscrire(port(), "awa@exemple.ci");
  auto chiffreur = ajouterMembre(admin, port(), "moussa@exemple.ci", "chiffreur");
  auto lecteur = ajouterMembre(admin, port(), "fatou@exemple.ci", "lecteur");
  const std::string cheminParametres = "/api/documents/parametres/entreprise";
  const json parametres{{"entreprise", {{"nom", "Bâtir SARL"}, {"pays", "CI"}}},
                        {"k", {{"benefice", "10"}}},
                        {"devise", "XOF"},
                        {"tva", "18"}};
  ASSERT_EQ(admin.put(cheminParametres, {{"version", 0}, {"contenu", parametres}}).statut, 200);

  const auto refus = lecteur.put(cheminMetre, {{"version", 0}, {"contenu", 1}});
  EXPECT_EQ(refus.statut, 403);
  EXPECT_EQ(refus.corps["code"], "lecture_seule");
  EXPECT_EQ(lecteur.get("/api/documents").corps["documents"].size(), 1U);

  auto change = [&](const char* cle, const json& valeur) {
    auto contenu = parametres;
    contenu[cle] = valeur;
    return contenu;
  };
  auto avecEntreprise = [&](const char* cle, const json& valeur) {
    auto contenu = parametres;
    contenu["entreprise"][cle] = valeur;
    return contenu;
  };
  // The identity is the admin's; the pricing settings are the estimator's too. Defaults count as
  // the same identity (the interface fills them in).
  const std::vector<std::pair<json, int>> cas{
      {avecEntreprise("nom", "Autre nom"), 403},
      {change("tva", "20"), 403},
      {change("devise", "EUR"), 403},
      {nullptr, 403},
      {change("k", {{"benefice", "12"}}), 200},
      {avecEntreprise("telephone", ""), 200},
  };
  std::int64_t version = 1;
  for (const auto& [contenu, statut] : cas) {
    const auto reponse =
        chiffreur.put(cheminParametres, {{"version", version}, {"contenu", contenu}});
    EXPECT_EQ(reponse.statut, statut) << contenu.dump();
    if (statut == 403) {
      EXPECT_EQ(reponse.corps["code"], "reserve_admin");
    } else {
      version = reponse.corps["version"];
    }
  }
  EXPECT_EQ(
      admin.put(cheminParametres, {{"version", version}, {"contenu", change("tva", "20")}}).statut,
      200);
}

TEST_P(Documents, DesEcrituresSimultaneesDonnentUneVersionChacune) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  constexpr int ecrivains = 8;
  constexpr int essais = 10;
  std::mutex garde;
  std::set<std::int64_t> versions;
  std::atomic<int> conflits = 0;
  std::vector<std::jthread> fils;
  fils.reserve(ecrivains);
  for (int i = 0; i < ecrivains; ++i) {
    fils.emplace_back([&, i] {
      Client client(port(), awa.jeton());
      for (int essai = 0; essai < essais; ++essai) {
        const auto connue = client.get("/api/documents").corps["documents"];
        const std::int64_t version = connue.empty() ? 0 : connue[0]["version"].get<std::int64_t>();
        const auto reponse = client.put(cheminMetre, {{"version", version}, {"contenu", i}});
        if (reponse.statut == 200) {
          const std::scoped_lock verrou(garde);
          EXPECT_TRUE(versions.insert(reponse.corps["version"].get<std::int64_t>()).second);
        } else {
          EXPECT_EQ(reponse.statut, 409);
          ++conflits;
        }
      }
    });
  }
  fils.clear();
  // Every accepted write made exactly the next version: none lost, none doubled.
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(*versions.rbegin(), static_cast<std::int64_t>(versions.size()));
  EXPECT_EQ(static_cast<int>(versions.size()) + conflits, ecrivains * essais);
  EXPECT_EQ(awa.get("/api/documents").corps["documents"][0]["version"], versions.size());
}

// A write whose answer was lost is sent again by the client (or retried by the database layer
// after its commit): finding its own content one version on, it is told it succeeded.
TEST_P(Documents, UneEcritureRejoueeApresSonSuccesNEstPasUnConflit) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  const json premiere{{"version", 0}, {"contenu", {{"a", 1}, {"b", "é"}}}};
  ASSERT_EQ(awa.put(cheminMetre, premiere).corps["version"], 1);
  const auto marque = awa.get("/api/documents").corps["horodatage"].get<std::string>();
  struct Cas {
    const char* quoi;
    json corps;
    int statut;
  };
  for (const auto& c : {Cas{"la même écriture", premiere, 200},
                        Cas{"un autre contenu", {{"version", 0}, {"contenu", {{"a", 2}}}}, 409},
                        Cas{"la même, d'une version inconnue",
                            {{"version", 3}, {"contenu", {{"a", 1}, {"b", "é"}}}},
                            409}}) {
    const auto reponse = awa.put(cheminMetre, c.corps);
    EXPECT_EQ(reponse.statut, c.statut) << c.quoi;
    if (c.statut == 200) {
      EXPECT_EQ(reponse.corps["version"], 1) << c.quoi;
    }
  }
  // Replayed, the write changed nothing: no new version for the others to load.
  EXPECT_EQ(awa.get("/api/documents?depuis=" + marque).corps["documents"], json::array());
  ASSERT_EQ(awa.put(cheminMetre, {{"version", 1}, {"contenu", nullptr}}).corps["version"], 2);
  const auto suppression = awa.put(cheminMetre, {{"version", 1}, {"contenu", nullptr}});
  EXPECT_EQ(suppression.statut, 200);
  EXPECT_EQ(suppression.corps["version"], 2);
}

// The marker of a company's changes counts its own writes only: it tells nothing of the others'.
TEST_P(Documents, LeCompteurDeModificationsEstPropreAChaqueEntreprise) {
  auto awa = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto binta = inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  for (int version = 0; version < 5; ++version) {
    ASSERT_EQ(awa.put(cheminMetre, {{"version", version}, {"contenu", version}}).statut, 200);
  }
  ASSERT_EQ(binta.put(cheminMetre, {{"version", 0}, {"contenu", "b"}}).statut, 200);
  EXPECT_EQ(binta.get("/api/documents").corps["horodatage"], "1");
  EXPECT_EQ(awa.get("/api/documents").corps["horodatage"], "5");
}

// An administrator demotes a member while the member's write is on its way: the write waits for
// the company's lock, then reads the role in force, and is refused.
TEST_P(Documents, LeRoleEstLuSousLeVerrouDeLEcriture) {
  auto awa = inscrire(port(), "awa@exemple.ci");
  auto moussa = ajouterMembre(awa, port(), "moussa@exemple.ci", "chiffreur");
  const auto moi = moussa.get("/api/auth/moi").corps;
  const auto organisationId = moi["organisation"]["organisationId"].get<std::string>();
  const auto utilisateurId = moi["utilisateur"]["id"].get<std::string>();
  Reponse ecriture;
  std::jthread ecrivain;
  stockage().ouvrir()->transaction(Acces::ecriture, [&](Connexion& connexion) {
    connexion.verrouillerOrganisation(organisationId);
    connexion.executer(
        "UPDATE membres SET role = 'lecteur' WHERE organisation_id = ? AND utilisateur_id = ?",
        {organisationId, utilisateurId});
    ecrivain = std::jthread([&] {
      ecriture = moussa.put(cheminMetre, {{"version", 0}, {"contenu", "refusé"}});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  ecrivain.join();
  EXPECT_EQ(ecriture.statut, 403);
  EXPECT_EQ(ecriture.corps["code"], "lecture_seule");
  EXPECT_EQ(awa.get("/api/documents").corps["documents"], json::array());
}

// The first load comes in pages, bounded in documents and in bytes, that the client follows from
// marker to marker until `suite` is false; a document written again meanwhile comes once more,
// later, with its new version.
TEST_P(Documents, LePremierChargementVientParPages) {
  auto options = stockage().options();
  options.documentsParPage = 2;
  const ServiceLance service(options);
  auto awa = inscrire(service.port(), "awa@exemple.ci");
  for (const auto* cle : {"a", "b", "c", "d", "e"}) {
    ASSERT_EQ(
        awa.put(std::string("/api/documents/affaire/") + cle, {{"version", 0}, {"contenu", cle}})
            .statut,
        200);
  }
  // Three of 3 MiB: two fill the 8 MiB of a page, the third comes alone.
  const std::string gros(std::size_t{3} << 20U, 'x');
  options.documentsParPage = 100;
  const ServiceLance large(options);
  Client awaLarge(large.port(), awa.jeton());
  for (const auto* cle : {"f", "g", "h"}) {
    ASSERT_EQ(
        awaLarge
            .put(std::string("/api/documents/metre/") + cle, {{"version", 0}, {"contenu", gros}})
            .statut,
        200);
  }
  struct Cas {
    const char* quoi;
    Client* client;
    std::vector<std::vector<std::string>> pages;
  };
  for (const auto& c :
       {Cas{"deux documents par page", &awa, {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}},
        Cas{"8 Mio par page", &awaLarge, {{"a", "b", "c", "d", "e", "f", "g"}, {"h"}}}}) {
    std::string marque;
    std::vector<std::vector<std::string>> pages;
    for (bool suite = true; suite;) {
      const auto page =
          c.client->get("/api/documents" + (marque.empty() ? "" : "?depuis=" + marque));
      ASSERT_EQ(page.statut, 200) << c.quoi;
      auto& cles = pages.emplace_back();
      for (const auto& document : page.corps["documents"]) {
        cles.push_back(document["cle"]);
      }
      marque = page.corps["horodatage"];
      suite = page.corps["suite"];
    }
    EXPECT_EQ(pages, c.pages) << c.quoi;
  }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Documents, moteurs(), nomDuMoteur);

}  // namespace
}  // namespace korvane::service::test
