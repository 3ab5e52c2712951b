/*
 * Registers the team routes (members, invitations and organisation sharing) through three helpers
 * that declarerRoutesEquipe calls in turn. An id taken from the path goes through
 * identifiantDuChemin, which turns a malformed value into a 404 with the route's own code before
 * any transaction runs. Admin-only writes use politiqueMembre with exigerAdmin as the control that
 * runs before the body is read. Write handlers authenticate again with
 * authentifierMembreSousVerrou inside their write transaction, and reads use authentifierMembre.
 * Reading and accepting an invitation need no session, and acceptance uses one only if it is sent.
 */
#include "http/corps_requete.hpp"
#include "http/routes.hpp"
#include "metier/droits.hpp"
#include "metier/invitations.hpp"
#include "metier/membres.hpp"
#include "metier/organisation.hpp"
#include "metier/validation.hpp"
#include "securite/secrets.hpp"

namespace korvane::service {
namespace {

// The id or token of the path, refused as unknown when it cannot be one.
std::string identifiantDuChemin(const Requete& requete, const char* codeInconnu) {
  // at(0) throws if the route has no capture; every route that calls this helper has exactly one
  // ":id" segment.
  auto identifiant = requete.captures.at(0);
  // The refusal happens before any database access, with the 404 code the route chose.
  if (!identifiantValide(identifiant)) {
    throw ErreurApi(404, codeInconnu);
  }
  return identifiant;
}

// Accepting needs no session: a newcomer sends a name and a password.
const Politique politiqueAcceptation{limiteCorpsCompte, {}};

void declarerMembres(Routeur& routeur, Contexte& contexte) {
  // Listing needs only membership, checked without the lock.
  routeur.ajouter("GET", "/api/membres", {}, [&contexte](const Requete& requete, Reponse& reponse) {
    envoyerJson(reponse, 200, contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
      return listerMembres(connexion, authentifierMembre(connexion, jetonDe(requete)));
    }));
  });
  // exigerAdmin runs as the control before the body is read. The handler authenticates again under
  // lock, because the control and the write are separate transactions.
  routeur.ajouter(
      "PUT", "/api/membres/:id", politiqueMembre(contexte, limiteCorpsCompte, exigerAdmin),
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto utilisateurId = identifiantDuChemin(requete, "membre_inconnu");
        const auto role = corpsDe(requete, {"role"}).texte("role");
        contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          changerRole(connexion, authentifierMembreSousVerrou(connexion, jetonDe(requete)),
                      utilisateurId, role);
        });
        envoyerVide(reponse);
      });
  // Uses the default Politique, so no control runs before the handler. The caller is checked only
  // inside the write transaction.
  routeur.ajouter(
      "DELETE", "/api/membres/:id", {}, [&contexte](const Requete& requete, Reponse& reponse) {
        const auto utilisateurId = identifiantDuChemin(requete, "membre_inconnu");
        contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          retirerMembre(connexion, authentifierMembreSousVerrou(connexion, jetonDe(requete)),
                        utilisateurId);
        });
        envoyerVide(reponse);
      });
}

void declarerInvitations(Routeur& routeur, Contexte& contexte) {
  routeur.ajouter(
      "POST", "/api/invitations", politiqueMembre(contexte, limiteCorpsCompte, exigerAdmin),
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto corps = corpsDe(requete, {"email", "role"});
        const auto email = corps.texte("email");
        const auto role = corps.texte("role");
        // inviter returns the invitation token, which is both sent back and placed in the link.
        const auto jeton = contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          return inviter(connexion, authentifierMembreSousVerrou(connexion, jetonDe(requete)),
                         email, role);
        });
        // The link opens the interface at the public origin, whatever page asked (the desktop
        // window's own origin is reachable by nobody else).
        envoyerJson(
            reponse, 201,
            {{"jeton", jeton}, {"lien", contexte.origine.origine + "/invitation/" + jeton}});
      });
  // Same path shape as reading an invitation, but here the caller must be an authenticated member.
  routeur.ajouter("DELETE", "/api/invitations/:id", {},
                  [&contexte](const Requete& requete, Reponse& reponse) {
                    const auto id = identifiantDuChemin(requete, "invitation_inconnue");
                    contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
                      annulerInvitation(
                          connexion, authentifierMembreSousVerrou(connexion, jetonDe(requete)), id);
                    });
                    envoyerVide(reponse);
                  });
  // No session is needed: the token in the path alone gives access to the invitation.
  routeur.ajouter(
      "GET", "/api/invitations/:id", {}, [&contexte](const Requete& requete, Reponse& reponse) {
        const auto jeton = identifiantDuChemin(requete, "invitation_inconnue");
        envoyerJson(reponse, 200,
                    contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
                      return consulterInvitation(connexion, jeton);
                    }));
      });
  routeur.ajouter(
      "POST", "/api/invitations/:id/accepter", politiqueAcceptation,
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto jeton = identifiantDuChemin(requete, "invitation_inconnue");
        const auto corps = corpsDe(requete, {"nom", "motDePasse"});
        // Counted per client before any database work, since this route has no account to key on.
        compterTentative(contexte.tentativesParClient, "invitation:" + requete.client, reponse);
        Acceptation acceptation;
        acceptation.dureeSession = contexte.sessions.totale;
        // A session sent with the request lets an existing user accept while signed in.
        acceptation.jetonSession = jetonDe(requete);
        if (!acceptation.jetonSession.empty()) {
          acceptation.appelant = contexte.base.transaction(
              Acces::lecture, [&](Connexion& connexion) -> std::optional<Appelant> {
                try {
                  return authentifier(connexion, acceptation.jetonSession);
                } catch (const ErreurApi&) {
                  return std::nullopt;  // an expired session: accept as a newcomer
                }
              });
        }
        // A name and a password are needed only to create an account.
        const bool compteACreer =
            !acceptation.appelant &&
            !contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
              // If compteExistant is missing from the invitation, it reads as false, so an account
              // is to be created.
              return consulterInvitation(connexion, jeton).value("compteExistant", false);
            });
        if (compteACreer) {
          // A missing name or password becomes an empty string, which then goes through the same
          // validators as a given one.
          acceptation.nom = nomValide(corps.contient("nom") ? corps.texte("nom") : "", "nom");
          const auto motDePasse = corps.contient("motDePasse") ? corps.texte("motDePasse") : "";
          motDePasseValide(motDePasse, "motDePasse");
          // The hash is computed before the write transaction opens.
          acceptation.empreinteMotDePasse = hacherMotDePasse(motDePasse);
        }
        const auto session = contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          return accepterInvitation(connexion, jeton, acceptation);
        });
        // When accepterInvitation returns no session token, the answer is empty and no cookie is
        // set.
        if (!session) {
          envoyerVide(reponse);
          return;
        }
        // Otherwise, as with sign-up, the new session is set as a cookie and returned with 201.
        poserCookieSession(reponse, *session, contexte);
        envoyerJson(reponse, 201, {{"jeton", *session}});
      });
}

void declarerOrganisation(Routeur& routeur, Contexte& contexte) {
  routeur.ajouter(
      "GET", "/api/organisation", {}, [&contexte](const Requete& requete, Reponse& reponse) {
        envoyerJson(
            reponse, 200, contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
              return lireOrganisation(connexion, authentifierMembre(connexion, jetonDe(requete)));
            }));
      });
  routeur.ajouter(
      "PUT", "/api/organisation/partage", politiqueMembre(contexte, limiteCorpsCompte, exigerAdmin),
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto partage = corpsDe(requete, {"partage"}).booleen("partage");
        contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          changerPartage(connexion, authentifierMembreSousVerrou(connexion, jetonDe(requete)),
                         partage);
        });
        envoyerVide(reponse);
      });
}

}  // namespace

// Routes are added in this order, and the router tries them in that same order.
void declarerRoutesEquipe(Routeur& routeur, Contexte& contexte) {
  declarerMembres(routeur, contexte);
  declarerInvitations(routeur, contexte);
  declarerOrganisation(routeur, contexte);
}

}  // namespace korvane::service
