/*
 * Handles company invitations, each known by the hash of a single-use token that is returned once
 * and never stored. Creating and accepting take the company lock before they check membership, so
 * the work on one company's invitations runs one call at a time. Acceptance either links the
 * signed-in caller and moves their session to the company, or creates a new user and opens a
 * session for it. The conditional update of `acceptee_le` is what keeps a token usable only once.
 */
#include "metier/invitations.hpp"

#include "metier/erreur.hpp"
#include "metier/temps.hpp"
#include "metier/validation.hpp"
#include "securite/secrets.hpp"

namespace korvane::service {
namespace {

struct Invitation {
  std::string id;
  std::string organisationId;
  std::string organisation;
  std::string email;
  std::string role;
  std::int64_t expireLe = 0;
  bool acceptee = false;
};

// The token is looked up by its hash. `acceptee` only records whether an acceptance date exists.
Invitation trouver(Connexion& connexion, std::string_view jeton) {
  const auto lignes = connexion.executer(
      "SELECT i.id, i.organisation_id, o.nom, i.email, i.role, i.expire_le, i.acceptee_le "
      "FROM invitations i JOIN organisations o ON o.id = i.organisation_id "
      "WHERE i.empreinte = ?",
      {empreinteJeton(jeton)});
  if (lignes.empty()) {
    throw ErreurApi(404, "invitation_inconnue");
  }
  const auto& ligne = lignes.front();
  return {*ligne[0], *ligne[1],        *ligne[2],           *ligne[3],
          *ligne[4], entier(ligne[5]), ligne[6].has_value()};
}

// Membership is matched by email, not by user id, so an invitation to an address that already
// belongs to a member is refused.
bool estMembre(Connexion& connexion, const std::string& organisationId, const std::string& email) {
  return !connexion
              .executer(
                  "SELECT 1 FROM membres m JOIN utilisateurs u ON u.id = m.utilisateur_id "
                  "WHERE m.organisation_id = ? AND u.email = ?",
                  {organisationId, email})
              .empty();
}

}  // namespace

std::string inviter(Connexion& connexion, const Appelant& appelant, const std::string& email,
                    const std::string& role) {
  exigerAdmin(appelant);
  const auto adresse = emailValide(email, "email");
  roleValide(role, "role");
  // The lock serializes two invitations of one address, so the second one's delete removes the
  // first and only one pending row is left.
  connexion.verrouillerOrganisation(appelant.organisationId);
  if (estMembre(connexion, appelant.organisationId, adresse)) {
    throw ErreurApi(409, "deja_membre");
  }
  // Only a pending invitation is replaced and accepted rows stay. The old token then finds no row
  // and trouver answers 404.
  connexion.executer(
      "DELETE FROM invitations WHERE organisation_id = ? AND email = ? AND acceptee_le IS NULL",
      {appelant.organisationId, adresse});
  // The raw token goes back to the caller and only its hash is kept, so it cannot be produced
  // again later.
  auto jeton = nouveauJeton();
  connexion.executer(
      "INSERT INTO invitations (id, empreinte, organisation_id, email, role, expire_le) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {nouvelIdentifiant(), empreinteJeton(jeton), appelant.organisationId, adresse, role,
       maintenant() + dureeInvitation});
  return jeton;
}

void annulerInvitation(Connexion& connexion, const Appelant& appelant, const std::string& id) {
  exigerAdmin(appelant);
  // Scoped to the caller's company and to pending rows: another company's id or an accepted
  // invitation both return no row and give 404.
  if (connexion
          .executer("DELETE FROM invitations WHERE id = ? AND organisation_id = ? "
                    "AND acceptee_le IS NULL RETURNING id",
                    {id, appelant.organisationId})
          .empty()) {
    throw ErreurApi(404, "invitation_inconnue");
  }
}

nlohmann::json consulterInvitation(Connexion& connexion, std::string_view jeton) {
  const auto invitation = trouver(connexion, jeton);
  const bool compteExistant =
      !connexion.executer("SELECT 1 FROM utilisateurs WHERE email = ?", {invitation.email}).empty();
  // Accepted takes precedence over expired. Expiry includes the boundary: an `expireLe` equal to
  // now already reads `expiree`.
  const char* etat = invitation.acceptee                   ? "acceptee"
                     : invitation.expireLe <= maintenant() ? "expiree"
                                                           : "valide";
  return {{"organisation", invitation.organisation},
          {"email", invitation.email},
          {"role", invitation.role},
          {"etat", etat},
          {"compteExistant", compteExistant}};
}

std::optional<std::string> accepterInvitation(Connexion& connexion, std::string_view jeton,
                                              const Acceptation& acceptation) {
  const auto invitation = trouver(connexion, jeton);
  // The company is known only from the invitation, so the lock comes after the lookup. The
  // `acceptee` flag tested next was read before the lock, which is why the update below is
  // conditional.
  connexion.verrouillerOrganisation(invitation.organisationId);
  if (invitation.acceptee) {
    throw ErreurApi(409, "invitation_acceptee");
  }
  if (invitation.expireLe <= maintenant()) {
    throw ErreurApi(410, "invitation_expiree");
  }
  std::string utilisateurId;
  if (acceptation.appelant) {
    // An invitation is bound to its address: a signed-in caller whose email differs is refused.
    if (acceptation.appelant->email != invitation.email) {
      throw ErreurApi(403, "autre_adresse");
    }
    if (estMembre(connexion, invitation.organisationId, invitation.email)) {
      throw ErreurApi(409, "deja_membre");
    }
    utilisateurId = acceptation.appelant->utilisateurId;
  } else {
    // Without a session, an address that already has an account must sign in, so no second user
    // row is created for it.
    if (!connexion.executer("SELECT 1 FROM utilisateurs WHERE email = ?", {invitation.email})
             .empty()) {
      throw ErreurApi(409, "connexion_requise");
    }
    utilisateurId = nouvelIdentifiant();
    connexion.executer(
        "INSERT INTO utilisateurs (id, email, nom, mot_de_passe, cree_le) VALUES (?, ?, ?, ?, ?)",
        {utilisateurId, invitation.email, acceptation.nom, acceptation.empreinteMotDePasse,
         maintenant()});
  }
  // Single use even when two acceptances race: only one of them updates the row.
  if (connexion
          .executer("UPDATE invitations SET acceptee_le = ? WHERE id = ? AND acceptee_le IS NULL "
                    "RETURNING id",
                    {maintenant(), invitation.id})
          .empty()) {
    throw ErreurApi(409, "invitation_acceptee");
  }
  // The member row takes the role stored in the invitation, not one from the request.
  connexion.executer(
      "INSERT INTO membres (organisation_id, utilisateur_id, role, depuis) VALUES (?, ?, ?, ?)",
      {invitation.organisationId, utilisateurId, invitation.role, maintenant()});
  // A signed-in caller keeps their token: the session row is pointed at the new company and it
  // becomes their last company, so their next call works there.
  if (acceptation.appelant) {
    connexion.executer("UPDATE sessions SET organisation_id = ? WHERE empreinte = ?",
                       {invitation.organisationId, empreinteJeton(acceptation.jetonSession)});
    connexion.executer("UPDATE utilisateurs SET derniere_organisation = ? WHERE id = ?",
                       {invitation.organisationId, utilisateurId});
    return std::nullopt;
  }
  // A new account gets a fresh session, and ouvrirSession also records the company as its last
  // one.
  return ouvrirSession(connexion, utilisateurId, invitation.organisationId,
                       acceptation.dureeSession);
}

}  // namespace korvane::service
