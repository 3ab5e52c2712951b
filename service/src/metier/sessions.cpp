/*
 * Opens sessions stored by token hash, authenticates callers against a session and their
 * membership of its company, keeps sessions alive and closes them. A session names one company,
 * and the role is read from the membership on each call, so a removed member keeps a valid session
 * with no company. The locked variant takes the company lock before the role is read.
 */
#include "metier/sessions.hpp"

#include "metier/erreur.hpp"
#include "metier/temps.hpp"
#include "securite/secrets.hpp"

namespace korvane::service {

namespace {

// A session's use is recorded again only after this many seconds.
constexpr std::int64_t pasUsage = 60;

}  // namespace

std::string ouvrirSession(Connexion& connexion, const std::string& utilisateurId,
                          const std::string& organisationId, std::int64_t duree) {
  const auto instant = maintenant();
  // Each sign-in purges this user's expired sessions so they do not pile up; other users' sessions
  // are left alone.
  connexion.executer("DELETE FROM sessions WHERE utilisateur_id = ? AND expire_le <= ?",
                     {utilisateurId, instant});
  std::string jeton = nouveauJeton();
  connexion.executer(
      "INSERT INTO sessions (empreinte, utilisateur_id, organisation_id, expire_le, vu_le) "
      "VALUES (?, ?, ?, ?, ?)",
      {empreinteJeton(jeton), utilisateurId, organisationId, instant + duree, instant});
  connexion.executer("UPDATE utilisateurs SET derniere_organisation = ? WHERE id = ?",
                     {organisationId, utilisateurId});
  return jeton;
}

void entretenirSession(Base& base, std::string_view jeton, std::int64_t inactivite) {
  if (jeton.empty()) {
    return;
  }
  const auto empreinte = empreinteJeton(jeton);
  const auto instant = maintenant();
  // The check runs in a read transaction, and a write happens only when needed, in a separate
  // transaction, so most calls only read.
  const auto session = base.transaction(Acces::lecture, [&](Connexion& connexion) {
    return connexion.executer("SELECT vu_le FROM sessions WHERE empreinte = ? AND expire_le > ?",
                              {empreinte, instant});
  });
  if (session.empty()) {
    return;
  }
  // A session from before use was recorded counts as used now.
  const auto& vuLe = session.front()[0];
  // For example, with vu_le 1000: at instant 1030, 30 is under 60 and nothing is written; at 1090
  // the use is recorded; with `inactivite` 43200, at 50000 the session is deleted.
  const auto inutilisee = vuLe ? instant - entier(vuLe) : 0;
  // Strictly greater: a session unused for exactly `inactivite` seconds is kept.
  if (inutilisee > inactivite) {
    base.transaction(Acces::ecriture, [&](Connexion& connexion) {
      connexion.executer("DELETE FROM sessions WHERE empreinte = ?", {empreinte});
    });
  } else if (!vuLe || inutilisee >= pasUsage) {
    base.transaction(Acces::ecriture, [&](Connexion& connexion) {
      connexion.executer("UPDATE sessions SET vu_le = ? WHERE empreinte = ?", {instant, empreinte});
    });
  }
}

Appelant authentifier(Connexion& connexion, std::string_view jeton) {
  if (jeton.empty()) {
    throw ErreurApi(401, "non_connecte");
  }
  // The LEFT JOIN keeps a session whose user is no longer a member of its company; the role is
  // then null.
  const auto session = connexion.executer(
      "SELECT s.utilisateur_id, u.email, s.organisation_id, m.role FROM sessions s "
      "JOIN utilisateurs u ON u.id = s.utilisateur_id "
      "LEFT JOIN membres m ON m.organisation_id = s.organisation_id "
      "AND m.utilisateur_id = s.utilisateur_id "
      "WHERE s.empreinte = ? AND s.expire_le > ?",
      {empreinteJeton(jeton), maintenant()});
  if (session.empty()) {
    throw ErreurApi(401, "non_connecte");
  }
  const auto& ligne = session.front();
  // For a non-member, organisationId and role stay empty, which is what exigerAdmin and
  // authentifierMembre test.
  Appelant appelant{ligne[0].value(), ligne[1].value(), {}, {}};
  if (ligne[3]) {
    appelant.organisationId = ligne[2].value();
    appelant.role = *ligne[3];
  } else {
    // Removed from the session's company (or it left it): never moved to another one here.
    appelant.organisationRetiree = ligne[2].has_value();
  }
  return appelant;
}

Appelant authentifierMembre(Connexion& connexion, std::string_view jeton) {
  auto appelant = authentifier(connexion, jeton);
  if (!appelant.organisationId.empty()) {
    return appelant;
  }
  // A user with no membership anywhere gets `sans_organisation`, even when their session named a
  // company.
  const bool autres = !connexion
                           .executer("SELECT 1 FROM membres WHERE utilisateur_id = ? LIMIT 1",
                                     {appelant.utilisateurId})
                           .empty();
  throw ErreurApi(
      403, appelant.organisationRetiree && autres ? "organisation_retiree" : "sans_organisation");
}

Appelant authentifierMembreSousVerrou(Connexion& connexion, std::string_view jeton) {
  // This first pass only finds the company to lock. The second read, under the lock, gives the
  // role that is returned.
  const auto session = authentifier(connexion, jeton);
  if (!session.organisationId.empty()) {
    connexion.verrouillerOrganisation(session.organisationId);
  }
  return authentifierMembre(connexion, jeton);
}

void fermerSession(Connexion& connexion, std::string_view jeton) {
  if (!jeton.empty()) {
    connexion.executer("DELETE FROM sessions WHERE empreinte = ?", {empreinteJeton(jeton)});
  }
}

void fermerAutresSessions(Connexion& connexion, const std::string& utilisateurId,
                          std::string_view jeton) {
  connexion.executer("DELETE FROM sessions WHERE utilisateur_id = ? AND empreinte <> ?",
                     {utilisateurId, empreinteJeton(jeton)});
}

void exigerAdmin(const Appelant& appelant) {
  if (appelant.role != "admin") {
    throw ErreurApi(403, "reserve_admin");
  }
}

}  // namespace korvane::service
