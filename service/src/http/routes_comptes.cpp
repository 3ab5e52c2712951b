#include "http/corps_requete.hpp"
#include "http/routes.hpp"
#include "metier/comptes.hpp"
#include "metier/validation.hpp"

namespace korvane::service {
namespace {

void repondreSession(httplib::Response& reponse, int statut, const std::string& jeton, bool tls) {
  poserCookieSession(reponse, jeton, tls);
  envoyerJson(reponse, statut, {{"jeton", jeton}});
}

}  // namespace

void declarerRoutesComptes(httplib::Server& serveur, Contexte& contexte) {
  serveur.Post("/api/auth/connexion", api([&contexte](const auto& requete, auto& reponse) {
                 const auto corps = corpsDe(requete, {"email", "motDePasse"});
                 const auto email = emailValide(corps.texte("email"), "email");
                 const auto motDePasse = corps.texte("motDePasse");
                 const auto parAdresse = "email:" + email;
                 const auto parClient = "client:" + requete.remote_addr;
                 if (contexte.echecsParAdresse.bloque(parAdresse) ||
                     contexte.echecsParClient.bloque(parClient)) {
                   reponse.set_header("Retry-After", "900");
                   throw ErreurApi(429, "trop_de_tentatives");
                 }
                 std::string jeton;
                 try {
                   jeton = connecter(contexte.base, email, motDePasse);
                 } catch (const ErreurApi& erreur) {
                   if (erreur.code() == "identifiants_invalides") {
                     contexte.echecsParAdresse.echec(parAdresse);
                     contexte.echecsParClient.echec(parClient);
                   }
                   throw;
                 }
                 contexte.echecsParAdresse.oublier(parAdresse);
                 repondreSession(reponse, 200, jeton, contexte.tls);
               }));

  serveur.Post(
      "/api/auth/inscription", api([&contexte](const auto& requete, auto& reponse) {
        const auto corps = corpsDe(requete, {"nom", "email", "motDePasse", "organisation"});
        const auto organisation = corps.objet("organisation", {"nom", "pays", "devise"});
        const auto jeton =
            inscrire(contexte.base, {corps.texte("nom"), corps.texte("email"),
                                     corps.texte("motDePasse"), organisation.texte("nom"),
                                     organisation.texte("pays"), organisation.texte("devise")});
        repondreSession(reponse, 201, jeton, contexte.tls);
      }));

  serveur.Post("/api/auth/deconnexion", api([&contexte](const auto& requete, auto& reponse) {
                 contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
                   fermerSession(connexion, jetonDe(requete));
                 });
                 poserCookieSession(reponse, "", contexte.tls);
                 envoyerVide(reponse);
               }));

  serveur.Get("/api/auth/moi", api([&contexte](const auto& requete, auto& reponse) {
                envoyerJson(reponse, 200,
                            contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
                              return moi(connexion,
                                         authentifierMembre(connexion, jetonDe(requete)));
                            }));
              }));

  serveur.Post(
      "/api/auth/organisation", api([&contexte](const auto& requete, auto& reponse) {
        const auto organisationId = corpsDe(requete, {"organisationId"}).texte("organisationId");
        if (!identifiantValide(organisationId)) {
          throw demandeInvalide("organisationId");
        }
        const auto jeton = jetonDe(requete);
        contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          changerOrganisation(connexion, authentifier(connexion, jeton), jeton, organisationId);
        });
        envoyerVide(reponse);
      }));
}

}  // namespace korvane::service
