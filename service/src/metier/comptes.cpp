/*
 * Account operations: sign-up, sign-in, password change, the current user record and switching
 * company. The functions taking a Base open their own transactions and hash or check passwords
 * outside any write transaction. The functions taking a Connexion run inside the caller's
 * transaction. Sessions are opened or closed in the same write transaction as the change they
 * belong to, so both commit or neither does. Refusals reach the client as ErreurApi with an HTTP
 * status and a code.
 */
#include "metier/comptes.hpp"

#include "metier/erreur.hpp"
#include "metier/temps.hpp"
#include "metier/validation.hpp"
#include "securite/secrets.hpp"

namespace korvane::service {

std::string inscrire(Base& base, const Inscription& inscription, std::int64_t dureeSession) {
  const auto nom = nomValide(inscription.nom, "nom");
  const auto email = emailValide(inscription.email, "email");
  motDePasseValide(inscription.motDePasse, "motDePasse");
  const auto nomOrganisation = nomValide(inscription.organisationNom, "organisation.nom");
  codeValide(inscription.pays, 2, "organisation.pays");
  codeValide(inscription.devise, 3, "organisation.devise");
  // Hashed before the transaction: the database is not held during the slow hash.
  const auto empreinte = hacherMotDePasse(inscription.motDePasse);
  try {
    return base.transaction(Acces::ecriture, [&](Connexion& connexion) {
      if (!connexion.executer("SELECT id FROM utilisateurs WHERE email = ?", {email}).empty()) {
        throw ErreurApi(409, "email_pris");
      }
      // One instant stamps the user, the company and the membership, so all three rows share their
      // creation time.
      const auto instant = maintenant();
      const auto utilisateurId = nouvelIdentifiant();
      const auto organisationId = nouvelIdentifiant();
      connexion.executer(
          "INSERT INTO utilisateurs (id, email, nom, mot_de_passe, cree_le) VALUES (?, ?, ?, ?, ?)",
          {utilisateurId, email, nom, empreinte, instant});
      connexion.executer(
          "INSERT INTO organisations (id, nom, pays, devise, cree_le) VALUES (?, ?, ?, ?, ?)",
          {organisationId, nomOrganisation, inscription.pays, inscription.devise, instant});
      connexion.executer(
          "INSERT INTO membres (organisation_id, utilisateur_id, role, depuis) "
          "VALUES (?, ?, 'admin', ?)",
          {organisationId, utilisateurId, instant});
      // Opened inside the same transaction: if any insert or the session fails, the user, company
      // and membership are rolled back together.
      return ouvrirSession(connexion, utilisateurId, organisationId, dureeSession);
    });
  } catch (const ErreurBase& erreur) {
    // Two registrations of one address at once: the second meets the unique index.
    if (erreur.nature() == ErreurBase::Nature::unicite) {
      throw ErreurApi(409, "email_pris");
    }
    // Any other database error propagates unchanged.
    throw;
  }
}

std::string connecter(Base& base, const std::string& email, const std::string& motDePasse,
                      std::int64_t dureeSession, std::string_view ancienJeton) {
  const auto compte = base.transaction(Acces::lecture, [&](Connexion& connexion) {
    return connexion.executer("SELECT id, mot_de_passe FROM utilisateurs WHERE email = ?", {email});
  });
  // An unknown address and a wrong password both end in the same 401. The unknown-address path
  // still runs a password check, so it does the same kind of work as a real check.
  if (compte.empty()) {
    verifierMotDePasseFictif(motDePasse);
    throw ErreurApi(401, "identifiants_invalides");
  }
  const auto& utilisateurId = compte.front()[0].value();
  if (!verifierMotDePasse(motDePasse, compte.front()[1].value())) {
    throw ErreurApi(401, "identifiants_invalides");
  }
  // The read and the check ran outside this write transaction, so the slow verification holds no
  // write access.
  return base.transaction(Acces::ecriture, [&](Connexion& connexion) {
    // The company used last, while the user still belongs to it.
    const auto organisation = connexion.executer(
        "SELECT m.organisation_id FROM membres m JOIN utilisateurs u ON u.id = m.utilisateur_id "
        "WHERE m.utilisateur_id = ? ORDER BY CASE WHEN m.organisation_id = "
        "u.derniere_organisation THEN 0 ELSE 1 END, m.depuis, m.organisation_id LIMIT 1",
        {utilisateurId});
    // A user whose memberships are all gone passes the password check but is refused here, and no
    // session is opened.
    if (organisation.empty()) {
      throw ErreurApi(403, "sans_organisation");
    }
    // The old token is closed in the same transaction that opens the new session, so the swap
    // happens fully or not at all.
    fermerSession(connexion, ancienJeton);
    return ouvrirSession(connexion, utilisateurId, organisation.front()[0].value(), dureeSession);
  });
}

void changerMotDePasse(Base& base, const Appelant& appelant, std::string_view jeton,
                       const std::string& actuel, const std::string& nouveau) {
  const auto empreinte = base.transaction(Acces::lecture, [&](Connexion& connexion) {
    return connexion
        .executer("SELECT mot_de_passe FROM utilisateurs WHERE id = ?", {appelant.utilisateurId})
        .at(0)
        .at(0)
        .value();
  });
  // 403 rather than 401: the caller is already signed in, and nothing is changed on refusal.
  if (!verifierMotDePasse(actuel, empreinte)) {
    throw ErreurApi(403, "mot_de_passe_incorrect");
  }
  const auto nouvelle = hacherMotDePasse(nouveau);
  base.transaction(Acces::ecriture, [&](Connexion& connexion) {
    connexion.executer("UPDATE utilisateurs SET mot_de_passe = ? WHERE id = ?",
                       {nouvelle, appelant.utilisateurId});
    // Done in the transaction that stores the new hash, so the other sessions end exactly when the
    // old password stops working.
    fermerAutresSessions(connexion, appelant.utilisateurId, jeton);
  });
}

nlohmann::json moi(Connexion& connexion, const Appelant& appelant) {
  const auto utilisateur =
      connexion.executer("SELECT nom FROM utilisateurs WHERE id = ?", {appelant.utilisateurId});
  auto organisations = nlohmann::json::array();
  nlohmann::json courante;
  for (const auto& ligne : connexion.executer(
           "SELECT o.id, o.nom, m.role FROM membres m JOIN organisations o "
           "ON o.id = m.organisation_id WHERE m.utilisateur_id = ? ORDER BY o.nom, o.id",
           {appelant.utilisateurId})) {
    nlohmann::json organisation{
        {"organisationId", *ligne[0]}, {"nom", *ligne[1]}, {"role", *ligne[2]}};
    // courante stays JSON null when the session's company is not among the user's memberships, for
    // example after the membership was removed.
    if (*ligne[0] == appelant.organisationId) {
      courante = organisation;
    }
    organisations.push_back(std::move(organisation));
  }
  return {{"utilisateur",
           {{"id", appelant.utilisateurId},
            {"nom", utilisateur.at(0)[0].value()},
            {"email", appelant.email}}},
          {"organisation", courante},
          {"organisations", organisations}};
}

void changerOrganisation(Connexion& connexion, const Appelant& appelant, std::string_view jeton,
                         const std::string& organisationId) {
  // Membership is checked first; a non-member gets 403 and neither the session nor the user row is
  // touched.
  if (connexion
          .executer("SELECT role FROM membres WHERE organisation_id = ? AND utilisateur_id = ?",
                    {organisationId, appelant.utilisateurId})
          .empty()) {
    throw ErreurApi(403, "non_membre");
  }
  // The session row is found by empreinteJeton(jeton), not by the raw token.
  connexion.executer("UPDATE sessions SET organisation_id = ? WHERE empreinte = ?",
                     {organisationId, empreinteJeton(jeton)});
  // connecter orders memberships by derniere_organisation, so the next sign-in opens in this
  // company.
  connexion.executer("UPDATE utilisateurs SET derniere_organisation = ? WHERE id = ?",
                     {organisationId, appelant.utilisateurId});
}

}  // namespace korvane::service
