#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

#include "http/origine_publique.hpp"
#include "http/requete.hpp"
#include "metier/documents.hpp"
#include "metier/erreur.hpp"
#include "metier/quotas.hpp"
#include "metier/sessions.hpp"
#include "securite/limiteur.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// What the API's handlers share.
struct Contexte {
  Base& base;
  Limiteur& tentativesParCompte;  // sign-ins per e-mail address
  Limiteur& tentativesParClient;  // sign-ins, registrations, acceptances per client address
  Quotas quotas;
  Page pageDocuments;
  DureesSession sessions;
  OriginePublique origine;  // known once the address is bound
};

// The answer of an exception escaping a handler: an ErreurApi becomes a JSON error {code,
// champ?} with its status, a storage failure a 503 `base_indisponible` (409 `conflit` for a
// uniqueness race), anything else a 500 `interne` (written to standard error with the path
// masked as in the request log).
void repondreEchec(const std::exception_ptr& echec, const Requete& requete, Reponse& reponse);

void envoyerJson(Reponse& reponse, int statut, const nlohmann::json& corps);
void envoyerErreur(Reponse& reponse, const ErreurApi& erreur);
void envoyerVide(Reponse& reponse);

// The session token of a request: the bearer token of `authorization`, else the session cookie;
// empty when there is neither.
std::string jetonDe(const Requete& requete);

// Gives the browser the session cookie for the sessions' lifetime (HttpOnly, SameSite=Lax, Secure
// when the public origin is https); an empty token erases it.
void poserCookieSession(Reponse& reponse, const std::string& jeton, const Contexte& contexte);

// Whether an id or token is 1 to 100 characters among letters, digits, `-` and `_` (the
// service's identifiers and tokens are nothing else).
bool identifiantValide(std::string_view identifiant);

}  // namespace korvane::service
