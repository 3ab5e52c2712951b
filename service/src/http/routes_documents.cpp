#include <charconv>

#include "http/corps_requete.hpp"
#include "http/routes.hpp"
#include "metier/documents.hpp"

namespace korvane::service {
namespace {

// `depuis` is the opaque marker this service gave: a non-negative integer.
std::optional<std::int64_t> depuisDe(const httplib::Request& requete) {
  if (!requete.has_param("depuis")) {
    return std::nullopt;
  }
  const auto texte = requete.get_param_value("depuis");
  std::int64_t depuis = 0;
  const char* fin = texte.data() + texte.size();
  const auto [reste, erreur] = std::from_chars(texte.data(), fin, depuis);
  if (texte.empty() || erreur != std::errc{} || reste != fin || depuis < 0) {
    throw demandeInvalide("depuis");
  }
  return depuis;
}

}  // namespace

void declarerRoutesDocuments(httplib::Server& serveur, Contexte& contexte) {
  serveur.Get("/api/documents", api([&contexte](const auto& requete, auto& reponse) {
                const auto depuis = depuisDe(requete);
                reponse.set_content(
                    contexte.base.transaction(
                        Acces::lecture,
                        [&](Connexion& connexion) {
                          return listerDocuments(
                              connexion, authentifierMembre(connexion, jetonDe(requete)), depuis);
                        }),
                    "application/json");
              }));

  serveur.Put(
      R"(/api/documents/([^/]+)/([^/]+))", api([&contexte](const auto& requete, auto& reponse) {
        Ecriture ecriture{requete.matches[1].str(), requete.matches[2].str(), 0, nullptr};
        verifierAdresseDocument(ecriture.type, ecriture.cle);
        const auto corps = corpsDe(requete, {"version", "contenu"});
        ecriture.version = corps.entierPositif("version");
        ecriture.contenu = corps.valeur("contenu");
        const auto resultat = contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          return ecrireDocument(connexion, authentifierMembre(connexion, jetonDe(requete)),
                                ecriture);
        });
        if (!resultat.conflit) {
          envoyerJson(reponse, 200, {{"version", resultat.version}});
          return;
        }
        // The stored content is JSON text already: spliced, not parsed again.
        std::string corpsConflit = R"({"code":"conflit")";
        if (resultat.existe) {
          corpsConflit += R"(,"document":{"version":)" + std::to_string(resultat.version) +
                          R"(,"contenu":)" + resultat.contenu.value_or("null") + "}";
        }
        reponse.status = 409;
        reponse.set_content(corpsConflit + "}", "application/json");
      }));
}

}  // namespace korvane::service
