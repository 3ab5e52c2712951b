/*
 * Exercises team management over HTTP: invitations from creation to acceptance or refusal, role
 * changes and departures that must leave an administrator, isolation between two organisations,
 * and the admin-only price-sharing switch. Each test registers fresh accounts through inscrire and
 * ajouterMembre, then asserts on status codes and JSON bodies. Identity travels with each Client,
 * so the same route can be called as admin, member or anonymous. The suite is instantiated for
 * each engine from moteurs().
 */
#include <gtest/gtest.h>

#include "banc.hpp"

namespace korvane::service::test {
namespace {

using Equipe = ApiTest;
using nlohmann::json;

// Reads the caller's own user id from /api/auth/moi. get<std::string>() throws if the field is
// missing or not a string, which fails the test.
std::string idDe(Client& client) {
  return client.get("/api/auth/moi").corps["utilisateur"]["id"].get<std::string>();
}

TEST_P(Equipe, InvitationDUnNouveauCompte) {
  auto admin = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  // The address is sent with surrounding spaces and capitals, to check that it is stored trimmed
  // and lower-cased.
  const auto cree =
      admin.post("/api/invitations", {{"email", " Moussa@Exemple.ci "}, {"role", "chiffreur"}});
  ASSERT_EQ(cree.statut, 201) << cree.brut;
  const auto jeton = cree.corps["jeton"].get<std::string>();
  EXPECT_EQ(jeton.size(), 43U);

  const auto enAttente = admin.get("/api/membres").corps["invitations"];
  ASSERT_EQ(enAttente.size(), 1U);
  EXPECT_EQ(enAttente[0]["email"], "moussa@exemple.ci");
  EXPECT_EQ(enAttente[0]["role"], "chiffreur");
  // The pending list shown to the admin must not expose the token; only the creation response
  // carries it.
  EXPECT_FALSE(enAttente[0].contains("jeton"));

  Client anonyme(port());
  // Anyone holding the token can read the invitation summary without a session. compteExistant
  // false means no account uses that address yet.
  EXPECT_EQ(anonyme.get("/api/invitations/" + jeton).corps, (json{{"organisation", "Bâtir SARL"},
                                                                  {"email", "moussa@exemple.ci"},
                                                                  {"role", "chiffreur"},
                                                                  {"etat", "valide"},
                                                                  {"compteExistant", false}}));
  // Accepting for an address with no account creates one, so a name is required with the password,
  // and its absence is reported as champ nom.
  const auto sansNom = anonyme.post("/api/invitations/" + jeton + "/accepter",
                                    {{"motDePasse", "un autre mot de passe"}});
  EXPECT_EQ(sansNom.corps, (json{{"code", "demande_invalide"}, {"champ", "nom"}}));
  const auto accepte =
      anonyme.post("/api/invitations/" + jeton + "/accepter",
                   {{"nom", "Moussa Traoré"}, {"motDePasse", "un autre mot de passe"}});
  ASSERT_EQ(accepte.statut, 201);
  // Acceptance returns a session token, which is used directly to act as the new member.
  Client moussa(port(), accepte.corps["jeton"]);
  EXPECT_EQ(moussa.get("/api/auth/moi").corps["organisation"]["role"], "chiffreur");

  // After use the token still resolves, now in state acceptee. A second acceptance is refused as
  // invitation_acceptee even with an empty body.
  EXPECT_EQ(anonyme.get("/api/invitations/" + jeton).corps["etat"], "acceptee");
  EXPECT_EQ(anonyme.post("/api/invitations/" + jeton + "/accepter", json::object()).corps["code"],
            "invitation_acceptee");
  const auto membres = admin.get("/api/membres").corps;
  EXPECT_EQ(membres["membres"].size(), 2U);
  EXPECT_EQ(membres["invitations"], json::array());
  // A non-admin sees the members, never the pending invitations.
  admin.post("/api/invitations", {{"email", "fatou@exemple.ci"}, {"role", "lecteur"}});
  // Moussa, a chiffreur, gets an empty invitation list although Fatou's invitation is pending, yet
  // still sees both members.
  EXPECT_EQ(moussa.get("/api/membres").corps["invitations"], json::array());
  EXPECT_EQ(moussa.get("/api/membres").corps["membres"].size(), 2U);
}

TEST_P(Equipe, RefusDesInvitations) {
  auto admin = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto chiffreur = ajouterMembre(admin, port(), "moussa@exemple.ci", "chiffreur");
  inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  auto inviter = [&](const std::string& email) {
    return admin.post("/api/invitations", {{"email", email}, {"role", "lecteur"}})
        .corps["jeton"]
        .get<std::string>();
  };
  const auto pourBinta = inviter("binta@exemple.ci");
  const auto pourAutre = inviter("chantal@exemple.ci");
  const auto perimee = inviter("djeneba@exemple.ci");
  // The invitation is aged by writing expire_le = 0 directly into the store inside a write
  // transaction, bypassing the API.
  stockage().ouvrir()->transaction(Acces::ecriture, [](Connexion& connexion) {
    connexion.executer("UPDATE invitations SET expire_le = 0 WHERE email = 'djeneba@exemple.ci'",
                       {});
  });
  Client anonyme(port());
  EXPECT_EQ(anonyme.get("/api/invitations/" + perimee).corps["etat"], "expiree");
  // Binta already has an account in another organisation, so the summary reports compteExistant
  // true.
  EXPECT_EQ(anonyme.get("/api/invitations/" + pourBinta).corps["compteExistant"], true);

  struct Cas {
    Reponse reponse;
    int statut;
    const char* code;
  };
  // Every request runs while the vector is built, in list order, before any check. Chantal's
  // invitation therefore stays pending for both the wrong-address attempt and the short-password
  // attempt, since neither succeeds.
  const std::vector<Cas> cas{
      {chiffreur.post("/api/invitations", {{"email", "x@exemple.ci"}, {"role", "lecteur"}}), 403,
       "reserve_admin"},
      {admin.post("/api/invitations", {{"email", "MOUSSA@exemple.ci"}, {"role", "admin"}}), 409,
       "deja_membre"},
      {admin.post("/api/invitations", {{"email", "x@exemple.ci"}, {"role", "patron"}}), 400,
       "demande_invalide"},
      {anonyme.get("/api/invitations/inconnue"), 404, "invitation_inconnue"},
      {anonyme.post("/api/invitations/" + perimee + "/accepter",
                    {{"nom", "Djeneba"}, {"motDePasse", "mot de passe sûr"}}),
       410, "invitation_expiree"},
      {anonyme.post("/api/invitations/" + pourBinta + "/accepter",
                    {{"nom", "Binta"}, {"motDePasse", "mot de passe sûr"}}),
       409, "connexion_requise"},
      {chiffreur.post("/api/invitations/" + pourAutre + "/accepter", json::object()), 403,
       "autre_adresse"},
      {anonyme.post("/api/invitations/" + pourAutre + "/accepter",
                    {{"nom", "Chantal"}, {"motDePasse", "court"}}),
       400, "demande_invalide"},
      {chiffreur.supprimer("/api/invitations/" + pourAutre), 403, "reserve_admin"},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    EXPECT_EQ(cas[i].reponse.statut, cas[i].statut) << i << ' ' << cas[i].reponse.brut;
    EXPECT_EQ(cas[i].reponse.corps["code"], cas[i].code) << i;
  }
  // Cancelling makes the link unknown.
  const auto id = admin.get("/api/membres").corps["invitations"][0]["id"].get<std::string>();
  EXPECT_EQ(admin.supprimer("/api/invitations/" + id).statut, 204);
  // A second delete of the same id gets invitation_inconnue instead of succeeding again.
  EXPECT_EQ(admin.supprimer("/api/invitations/" + id).corps["code"], "invitation_inconnue");
}

// Awa, the only admin, can neither demote herself nor leave. A chiffreur cannot change or remove
// anyone, an unknown role is reported on champ role, and an unknown member id is reported as such.
TEST_P(Equipe, RolesEtDepartsGardentUnAdministrateur) {
  auto admin = inscrire(port(), "awa@exemple.ci");
  auto chiffreur = ajouterMembre(admin, port(), "moussa@exemple.ci", "chiffreur");
  auto lecteur = ajouterMembre(admin, port(), "fatou@exemple.ci", "lecteur");
  const auto adminId = idDe(admin);
  const auto chiffreurId = idDe(chiffreur);
  const auto lecteurId = idDe(lecteur);

  EXPECT_EQ(admin.put("/api/membres/" + adminId, {{"role", "chiffreur"}}).corps["code"],
            "dernier_admin");
  EXPECT_EQ(admin.supprimer("/api/membres/" + adminId).corps["code"], "dernier_admin");
  EXPECT_EQ(chiffreur.put("/api/membres/" + lecteurId, {{"role", "admin"}}).corps["code"],
            "reserve_admin");
  EXPECT_EQ(chiffreur.supprimer("/api/membres/" + lecteurId).corps["code"], "reserve_admin");
  EXPECT_EQ(admin.put("/api/membres/" + lecteurId, {{"role", "chef"}}).corps["champ"], "role");
  EXPECT_EQ(admin.put("/api/membres/inconnu", {{"role", "admin"}}).corps["code"], "membre_inconnu");

  // Any member may leave; two admins let one of them step down.
  EXPECT_EQ(lecteur.supprimer("/api/membres/" + lecteurId).statut, 204);
  // The member who left keeps a working session but has no organisation, so document routes answer
  // sans_organisation.
  EXPECT_EQ(lecteur.get("/api/documents").corps["code"], "sans_organisation");
  EXPECT_EQ(admin.put("/api/membres/" + chiffreurId, {{"role", "admin"}}).statut, 204);
  // With Moussa promoted there are two admins, so Awa may step down to lecteur. Her next document
  // write is then refused as lecture_seule.
  EXPECT_EQ(admin.put("/api/membres/" + adminId, {{"role", "lecteur"}}).statut, 204);
  EXPECT_EQ(admin.put("/api/documents/metre/a", {{"version", 0}, {"contenu", 1}}).corps["code"],
            "lecture_seule");
  const auto membres = chiffreur.get("/api/membres").corps["membres"];
  ASSERT_EQ(membres.size(), 2U);
  for (const auto& membre : membres) {
    // Exactly two members remain: Awa as lecteur and Moussa as admin.
    EXPECT_EQ(membre["role"], membre["utilisateurId"] == adminId ? "lecteur" : "admin");
  }
}

// Binta, admin of another organisation, sees only herself and no invitations. Awa's member and
// invitation ids behave as unknown to her rather than forbidden, and Awa's counts are checked
// afterwards to show that nothing changed.
TEST_P(Equipe, UneEntrepriseNeTouchePasAuxMembresNiAuxInvitationsDUneAutre) {
  auto awa = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto moussa = ajouterMembre(awa, port(), "moussa@exemple.ci", "chiffreur");
  auto binta = inscrire(port(), "binta@exemple.ci", "Routes du Sahel");
  awa.post("/api/invitations", {{"email", "fatou@exemple.ci"}, {"role", "lecteur"}});
  const auto invitationId =
      awa.get("/api/membres").corps["invitations"][0]["id"].get<std::string>();

  EXPECT_EQ(binta.get("/api/membres").corps["membres"].size(), 1U);
  EXPECT_EQ(binta.get("/api/membres").corps["invitations"], json::array());
  EXPECT_EQ(binta.put("/api/membres/" + idDe(moussa), {{"role", "lecteur"}}).corps["code"],
            "membre_inconnu");
  EXPECT_EQ(binta.supprimer("/api/membres/" + idDe(moussa)).corps["code"], "membre_inconnu");
  EXPECT_EQ(binta.supprimer("/api/invitations/" + invitationId).corps["code"],
            "invitation_inconnue");
  EXPECT_EQ(awa.get("/api/membres").corps["membres"].size(), 2U);
  EXPECT_EQ(awa.get("/api/membres").corps["invitations"].size(), 1U);
}

// Any member can read the organisation, but only an admin can switch price sharing.
// partageAccordeLe is null until sharing is granted and then holds a 20-character string.
TEST_P(Equipe, PartageDesPrixParLAdministrateur) {
  auto admin = inscrire(port(), "awa@exemple.ci", "Bâtir SARL");
  auto chiffreur = ajouterMembre(admin, port(), "moussa@exemple.ci", "chiffreur");
  auto organisation = chiffreur.get("/api/organisation").corps;
  EXPECT_EQ(organisation["nom"], "Bâtir SARL");
  EXPECT_EQ(organisation["partageDonnees"], false);
  EXPECT_TRUE(organisation["partageAccordeLe"].is_null());

  EXPECT_EQ(chiffreur.put("/api/organisation/partage", {{"partage", true}}).corps["code"],
            "reserve_admin");
  EXPECT_EQ(admin.put("/api/organisation/partage", {{"partage", true}}).statut, 204);
  organisation = chiffreur.get("/api/organisation").corps;
  EXPECT_EQ(organisation["partageDonnees"], true);
  EXPECT_EQ(organisation["partageAccordeLe"].get<std::string>().size(), 20U);
  // Turning sharing off succeeds and is read back as false.
  EXPECT_EQ(admin.put("/api/organisation/partage", {{"partage", false}}).statut, 204);
  EXPECT_EQ(admin.get("/api/organisation").corps["partageDonnees"], false);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Equipe, moteurs(), nomDuMoteur);

}  // namespace
}  // namespace korvane::service::test
