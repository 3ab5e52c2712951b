/*
 * Lists a company's members and changes or removes them. Role changes and removals read the
 * target's role under the company lock, then count administrators in the same transaction so that
 * the last one is never lost. Every member can list the members, but only administrators see the
 * pending invitations.
 */
#include "metier/membres.hpp"

#include "metier/erreur.hpp"
#include "metier/temps.hpp"
#include "metier/validation.hpp"

namespace korvane::service {
namespace {

// The member's current role, under the company lock so that two administrators demoting each
// other at once cannot leave the company without one.
std::string roleDuMembre(Connexion& connexion, const Appelant& appelant,
                         const std::string& utilisateurId) {
  connexion.verrouillerOrganisation(appelant.organisationId);
  const auto ligne = connexion.executer(
      "SELECT role FROM membres WHERE organisation_id = ? AND utilisateur_id = ?",
      {appelant.organisationId, utilisateurId});
  if (ligne.empty()) {
    throw ErreurApi(404, "membre_inconnu");
  }
  // value() throws std::bad_optional_access if the stored role is null instead of returning an
  // empty role.
  return ligne.front()[0].value();
}

void garderUnAdmin(Connexion& connexion, const Appelant& appelant) {
  // The count still includes the admin who is about to lose the role. For example, with 2 admins,
  // demoting one leaves 1 and passes; with 1 admin, the change throws `dernier_admin`.
  const auto admins = entier(connexion
                                 .executer("SELECT COUNT(*) FROM membres WHERE organisation_id = ? "
                                           "AND role = 'admin'",
                                           {appelant.organisationId})
                                 .at(0)
                                 .at(0));
  if (admins <= 1) {
    throw ErreurApi(409, "dernier_admin");
  }
}

}  // namespace

nlohmann::json listerMembres(Connexion& connexion, const Appelant& appelant) {
  auto membres = nlohmann::json::array();
  // Ordered by name, then id, so members who share a name keep a stable order.
  for (const auto& ligne : connexion.executer(
           "SELECT u.id, u.nom, u.email, m.role FROM membres m JOIN utilisateurs u "
           "ON u.id = m.utilisateur_id WHERE m.organisation_id = ? ORDER BY u.nom, u.id",
           {appelant.organisationId})) {
    membres.push_back({{"utilisateurId", *ligne[0]},
                       {"nom", *ligne[1]},
                       {"email", *ligne[2]},
                       {"role", *ligne[3]}});
  }
  auto invitations = nlohmann::json::array();
  if (appelant.role == "admin") {
    // Only pending invitations that have not expired are listed. Expired rows stay in the table
    // and are simply hidden here.
    for (const auto& ligne : connexion.executer(
             "SELECT id, email, role, expire_le FROM invitations WHERE organisation_id = ? "
             "AND acceptee_le IS NULL AND expire_le > ? ORDER BY expire_le, id",
             {appelant.organisationId, maintenant()})) {
      invitations.push_back({{"id", *ligne[0]},
                             {"email", *ligne[1]},
                             {"role", *ligne[2]},
                             {"expireLe", dateIso(entier(ligne[3]))}});
    }
  }
  return {{"membres", membres}, {"invitations", invitations}};
}

void changerRole(Connexion& connexion, const Appelant& appelant, const std::string& utilisateurId,
                 const std::string& role) {
  exigerAdmin(appelant);
  roleValide(role, "role");
  const auto actuel = roleDuMembre(connexion, appelant, utilisateurId);
  // Setting the role the member already has writes nothing and skips the last-admin check, so a
  // sole admin may set `admin` on themself.
  if (actuel == role) {
    return;
  }
  // Only taking the role away from an admin can lower the admin count, so promotions skip the
  // check.
  if (actuel == "admin") {
    garderUnAdmin(connexion, appelant);
  }
  connexion.executer("UPDATE membres SET role = ? WHERE organisation_id = ? AND utilisateur_id = ?",
                     {role, appelant.organisationId, utilisateurId});
}

void retirerMembre(Connexion& connexion, const Appelant& appelant,
                   const std::string& utilisateurId) {
  // Leaving the company needs no admin role, but removing someone else does. The last-admin check
  // still applies, so a sole admin cannot leave.
  if (utilisateurId != appelant.utilisateurId) {
    exigerAdmin(appelant);
  }
  // roleDuMembre also throws 404 when the user is not a member, before anything is deleted.
  if (roleDuMembre(connexion, appelant, utilisateurId) == "admin") {
    garderUnAdmin(connexion, appelant);
  }
  connexion.executer("DELETE FROM membres WHERE organisation_id = ? AND utilisateur_id = ?",
                     {appelant.organisationId, utilisateurId});
}

}  // namespace korvane::service
