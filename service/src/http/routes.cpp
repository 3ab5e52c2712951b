/*
 * Declares the service's own /api routes and builds the route policies that authenticate a caller
 * before the body is read. Each policy captures the context by reference and opens its own read
 * transaction for that check.
 */
#include "http/routes.hpp"

namespace korvane::service {

void compterTentative(Limiteur& limiteur, const std::string& cle, Reponse& reponse) {
  if (!limiteur.tenter(cle)) {
    // The header is added before the throw. repondreEchec's writers leave headers alone, so
    // Retry-After stays on the 429.
    reponse.entete("Retry-After", std::to_string(limiteur.fenetre().count()));
    throw ErreurApi(429, "trop_de_tentatives");
  }
}

Politique politiqueSession(Contexte& contexte, std::size_t limiteCorps) {
  return {limiteCorps, [&contexte](const Requete& requete) {
            contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
              authentifier(connexion, jetonDe(requete));
            });
          }};
}

Politique politiqueMembre(Contexte& contexte, std::size_t limiteCorps,
                          void (*verifier)(const Appelant&)) {
  return {limiteCorps, [&contexte, verifier](const Requete& requete) {
            // Authentication runs in a read transaction, and the role check runs after that
            // transaction has ended, on the returned caller.
            const auto appelant =
                contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
                  return authentifierMembre(connexion, jetonDe(requete));
                });
            if (verifier != nullptr) {
              verifier(appelant);
            }
          }};
}

void declarerRoutes(Routeur& routeur, Contexte& contexte) {
  routeur.ajouter("GET", "/api/sante", {}, [&contexte](const Requete&, Reponse& reponse) {
    const bool ok = contexte.base.repond();
    // The check is whether the base answers; a 503 tells a health probe that it does not.
    envoyerJson(reponse, ok ? 200 : 503, {{"etat", ok ? "ok" : "base_indisponible"}});
  });
  // AI analysis is not part of this service yet.
  routeur.ajouter("GET", "/api/ia", {}, [](const Requete&, Reponse& reponse) {
    envoyerJson(reponse, 200, {{"disponible", false}});
  });
  declarerRoutesComptes(routeur, contexte);
  declarerRoutesEquipe(routeur, contexte);
  declarerRoutesDocuments(routeur, contexte);
}

}  // namespace korvane::service
