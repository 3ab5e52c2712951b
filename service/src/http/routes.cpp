#include "http/routes.hpp"

namespace korvane::service {

void declarerRoutes(httplib::Server& serveur, Contexte& contexte) {
  serveur.Get("/api/sante", [&contexte](const httplib::Request&, httplib::Response& reponse) {
    const bool ok = contexte.base.repond();
    envoyerJson(reponse, ok ? 200 : 503, {{"etat", ok ? "ok" : "base_indisponible"}});
  });
  // AI analysis is not part of this service yet.
  serveur.Get("/api/ia", [](const httplib::Request&, httplib::Response& reponse) {
    envoyerJson(reponse, 200, {{"disponible", false}});
  });
  declarerRoutesComptes(serveur, contexte);
  declarerRoutesEquipe(serveur, contexte);
  declarerRoutesDocuments(serveur, contexte);
}

}  // namespace korvane::service
