#include <charconv>

#include "http/corps_requete.hpp"
#include "http/routes.hpp"
#include "metier/documents.hpp"
#include "metier/droits.hpp"

namespace korvane::service {
namespace {

// `depuis` is the opaque marker this service gave: a non-negative integer.
std::optional<std::int64_t> depuisDe(const Requete& requete) {
  const auto texte = requete.parametre("depuis");
  if (!texte) {
    return std::nullopt;
  }
  std::int64_t depuis = 0;
  const char* fin = texte->data() + texte->size();
  const auto [reste, erreur] = std::from_chars(texte->data(), fin, depuis);
  if (texte->empty() || erreur != std::errc{} || reste != fin || depuis < 0) {
    throw demandeInvalide("depuis");
  }
  return depuis;
}

// The caller of a document call (for a write, read under the company's lock). A client that
// names the company it synchronises (header `X-Korvane-Organisation`) is refused when the
// session now works in another one.
Appelant membreDe(Connexion& connexion, const Requete& requete, bool ecriture = false) {
  auto appelant = ecriture ? authentifierMembreSousVerrou(connexion, jetonDe(requete))
                           : authentifierMembre(connexion, jetonDe(requete));
  const auto attendue = requete.entete(enteteOrganisation);
  if (!attendue.empty() && attendue != appelant.organisationId) {
    throw ErreurApi(403, "organisation_changee");
  }
  return appelant;
}

// A document write's body: the content and its envelope.
std::size_t limiteCorpsDocument(const Quotas& quotas) { return quotas.document + 1024; }

}  // namespace

void declarerRoutesDocuments(Routeur& routeur, Contexte& contexte) {
  routeur.ajouter(
      "GET", "/api/documents", {}, [&contexte](const Requete& requete, Reponse& reponse) {
        const auto depuis = depuisDe(requete);
        reponse.corps = contexte.base.transaction(Acces::lecture, [&](Connexion& connexion) {
          return listerDocuments(connexion, membreDe(connexion, requete), depuis,
                                 contexte.pageDocuments);
        });
        reponse.type = "application/json";
      });

  routeur.ajouter(
      "PUT", "/api/documents/:type/:cle",
      Politique{limiteCorpsDocument(contexte.quotas),
                [&contexte](const Requete& requete) {
                  exigerEcriture(contexte.base.transaction(
                      Acces::lecture,
                      [&](Connexion& connexion) { return membreDe(connexion, requete); }));
                }},
      [&contexte](const Requete& requete, Reponse& reponse) {
        Ecriture ecriture{requete.captures[0], requete.captures[1], 0, nullptr};
        verifierAdresseDocument(ecriture.type, ecriture.cle);
        const auto corps = corpsDe(requete, {"version", "contenu"});
        ecriture.version = corps.entierPositif("version");
        ecriture.contenu = corps.valeur("contenu");
        const auto resultat = contexte.base.transaction(Acces::ecriture, [&](Connexion& connexion) {
          return ecrireDocument(connexion, membreDe(connexion, requete, true), ecriture,
                                contexte.quotas);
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
        reponse.statut = 409;
        reponse.corps = corpsConflit + "}";
        reponse.type = "application/json";
      });
}

}  // namespace korvane::service
