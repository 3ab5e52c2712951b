#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "metier/erreur.hpp"
#include "securite/limiteur.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// What the API's handlers share.
struct Contexte {
  Base& base;
  Limiteur& echecsParAdresse;  // failed sign-ins per e-mail address
  Limiteur& echecsParClient;   // failed sign-ins per client network address
  bool tls = false;
};

// A handler of the API: every refusal becomes a JSON error {code, champ?} with its status,
// storage failures a 503 `base_indisponible`, anything else a 500 `interne`; none of them
// escapes to the HTTP server.
httplib::Server::Handler api(std::function<void(const httplib::Request&, httplib::Response&)> f);

void envoyerJson(httplib::Response& reponse, int statut, const nlohmann::json& corps);
void envoyerErreur(httplib::Response& reponse, const ErreurApi& erreur);
void envoyerVide(httplib::Response& reponse);

// The session token of a request: the bearer token of `authorization`, else the session cookie;
// empty when there is neither.
std::string jetonDe(const httplib::Request& requete);

// Gives the browser the session cookie (HttpOnly, SameSite=Lax, Secure under TLS); an empty
// token erases it.
void poserCookieSession(httplib::Response& reponse, const std::string& jeton, bool tls);

// Whether an id or token is 1 to 100 characters among letters, digits, `-` and `_` (the
// service's identifiers and tokens are nothing else).
bool identifiantValide(std::string_view identifiant);

}  // namespace korvane::service
