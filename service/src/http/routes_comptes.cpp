/*
 * Registers the account routes: sign-in, sign-up, sign-out, the current user, password change and
 * switching the session's company. Each handler reads its JSON body with corpsDe and does its
 * database work in a read or write transaction on the shared contexte.base. Before the business
 * call it charges the per-account and per-client attempt counters that every request shares
 * through Contexte. Sign-in and sign-up answer through repondreSession, so the session cookie and
 * the JSON token carry the same value.
 */
#include "http/corps_requete.hpp"
#include "http/routes.hpp"
#include "metier/comptes.hpp"
#include "metier/validation.hpp"

namespace korvane::service {
namespace {

// Sign-in answers 200 through this helper and sign-up answers 201. The cookie is set before the
// body is written.
void repondreSession(Reponse& reponse, int statut, const std::string& jeton,
                     const Contexte& contexte) {
  poserCookieSession(reponse, jeton, contexte);
  envoyerJson(reponse, statut, {{"jeton", jeton}});
}

// Has no control, so the router reads the body without first checking a session. Sign-in, sign-up
// and sign-out use it; the password and company routes take politiqueSession instead.
const Politique politiqueCompte{limiteCorpsCompte, {}};

}  // namespace

void declarerRoutesComptes(Routeur& routeur, Contexte& contexte) {
  routeur.ajouter(
      "POST", "/api/auth/connexion", politiqueCompte,
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto corps = corpsDe(requete, {"email", "motDePasse"});
        const auto email = emailValide(corps.texte("email"), "email");
        const auto motDePasse = corps.texte("motDePasse");
        // The key comes from the validated email. The password route counts under the same
        // "connexion:" prefix, so both routes share one account's count.
        const auto parCompte = "connexion:" + email;
        // Both counters are charged before connecter runs, so a wrong password still uses up an
        // attempt.
        compterTentative(contexte.tentativesParCompte, parCompte, reponse);
        compterTentative(contexte.tentativesParClient, "connexion:" + requete.client, reponse);
        const auto jeton =
            connecter(contexte.base, email, motDePasse, contexte.sessions.totale, jetonDe(requete));
        // Only reached when connecter did not throw. A successful sign-in clears the account's
        // count, while the per-client count stays.
        contexte.tentativesParCompte.oublier(parCompte);
        repondreSession(reponse, 200, jeton, contexte);
      });

  routeur.ajouter(
      "POST", "/api/auth/inscription", politiqueCompte,
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto corps = corpsDe(requete, {"nom", "email", "motDePasse", "organisation"});
        // The organisation is a nested object read with its own list of fields.
        const auto organisation = corps.objet("organisation", {"nom", "pays", "devise"});
        // Sign-up is counted per client only, since no account key exists yet.
        compterTentative(contexte.tentativesParClient, "inscription:" + requete.client, reponse);
        const auto jeton = inscrire(
            contexte.base,
            {corps.texte("nom"), corps.texte("email"), corps.texte("motDePasse"),
             organisation.texte("nom"), organisation.texte("pays"), organisation.texte("devise")},
            contexte.sessions.totale);
        repondreSession(reponse, 201, jeton, contexte);
      });

  routeur.ajouter("POST", "/api/auth/deconnexion", politiqueCompte,
                  [&contexte](const Requete& requete, Reponse& reponse) {
                    // The session is closed first. The cookie is then replaced with one carrying
                    // an empty token.
                    contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
                      fermerSession(connexion, jetonDe(requete));
                    });
                    poserCookieSession(reponse, "", contexte);
                    envoyerVide(reponse);
                  });

  routeur.ajouter(
      "GET", "/api/auth/moi", {}, [&contexte](const Requete& requete, Reponse& reponse) {
        envoyerJson(reponse, 200,
                    contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
                      // Removed from the session's company, the user gets no current company
                      // and the list of those that remain, to switch explicitly.
                      auto reponseMoi = moi(connexion, authentifier(connexion, jetonDe(requete)));
                      // The 403 is thrown inside the read transaction, so no answer body is built.
                      if (reponseMoi["organisations"].empty()) {
                        throw ErreurApi(403, "sans_organisation");
                      }
                      return reponseMoi;
                    }));
      });

  // The current password is checked like a sign-in (counted for the account first), so that a
  // session left open cannot be used to try passwords faster.
  routeur.ajouter(
      "POST", "/api/auth/mot-de-passe", politiqueSession(contexte, limiteCorpsCompte),
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto corps = corpsDe(requete, {"motDePasse", "nouveauMotDePasse"});
        const auto nouveau = corps.texte("nouveauMotDePasse");
        // The new password is validated before any attempt is counted, so a malformed one costs no
        // attempt.
        motDePasseValide(nouveau, "nouveauMotDePasse");
        const auto jeton = jetonDe(requete);
        // A separate read transaction authenticates the caller only to get the account email,
        // which keys the counter.
        const auto appelant = contexte.base.transaction(
            Acces::lecture, [&](Connexion& connexion) { return authentifier(connexion, jeton); });
        compterTentative(contexte.tentativesParCompte, "connexion:" + appelant.email, reponse);
        compterTentative(contexte.tentativesParClient, "mot-de-passe:" + requete.client, reponse);
        // The current password, the new one, the caller and its token are all handed to
        // changerMotDePasse.
        changerMotDePasse(contexte.base, appelant, jeton, corps.texte("motDePasse"), nouveau);
        envoyerVide(reponse);
      });

  routeur.ajouter(
      "POST", "/api/auth/organisation", politiqueSession(contexte, limiteCorpsCompte),
      [&contexte](const Requete& requete, Reponse& reponse) {
        const auto organisationId = corpsDe(requete, {"organisationId"}).texte("organisationId");
        // A malformed id here is a 400 bad request, whereas the team routes answer 404 for a
        // malformed path id.
        if (!identifiantValide(organisationId)) {
          throw demandeInvalide("organisationId");
        }
        const auto jeton = jetonDe(requete);
        // Authentication and the switch share one write transaction.
        contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          changerOrganisation(connexion, authentifier(connexion, jeton), jeton, organisationId);
        });
        envoyerVide(reponse);
      });
}

}  // namespace korvane::service
