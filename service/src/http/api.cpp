/*
 * Turns handler results and failures into HTTP answers, and reads and writes the session
 * credentials of a request. envoyerJson is the one writer of JSON bodies; envoyerErreur and
 * repondreEchec build on it, so every error answer is a {code, champ?} object. jetonDe and
 * poserCookieSession read and write the same cookie name, `nomCookie`. None of the writers touch
 * `reponse.entetes`, so headers a handler set before failing stay on the answer.
 */
#include "http/api.hpp"

#include <algorithm>
#include <iostream>

#include "http/journal.hpp"
#include "metier/sessions.hpp"

namespace korvane::service {
namespace {

constexpr std::string_view nomCookie = "korvane_session";

}  // namespace

void envoyerJson(Reponse& reponse, int statut, const nlohmann::json& corps) {
  reponse.statut = statut;
  reponse.corps = corps.dump();
  reponse.type = "application/json";
}

void envoyerErreur(Reponse& reponse, const ErreurApi& erreur) {
  nlohmann::json corps{{"code", erreur.code()}};
  if (!erreur.champ().empty()) {
    corps["champ"] = erreur.champ();
  }
  envoyerJson(reponse, erreur.statut(), corps);
}

void envoyerVide(Reponse& reponse) {
  reponse.statut = 204;
  reponse.corps.clear();
  reponse.type.clear();
}

// Clauses run from the most specific type down. The last clause catches thrown values that are not
// exceptions; they get the same 500, but no log line.
void repondreEchec(const std::exception_ptr& echec, const Requete& requete, Reponse& reponse) {
  try {
    std::rethrow_exception(echec);
  } catch (const ErreurApi& erreur) {
    envoyerErreur(reponse, erreur);
  } catch (const ErreurBase& erreur) {
    if (erreur.nature() == ErreurBase::Nature::unicite) {
      // Two clients created the same thing at the same instant; the loser may retry.
      envoyerErreur(reponse, ErreurApi(409, "conflit"));
      return;
    }
    // A storage failure other than a uniqueness clash is logged here, without the request path.
    std::cerr << "korvane-service : base : " << erreur.what() << std::endl;
    envoyerErreur(reponse, ErreurApi(503, "base_indisponible"));
  } catch (const std::exception& erreur) {
    std::cerr << "korvane-service : " << requete.methode << ' '
              << cheminJournalisable(requete.chemin) << " : " << erreur.what() << std::endl;
    envoyerErreur(reponse, ErreurApi(500, "interne"));
  } catch (...) {
    envoyerErreur(reponse, ErreurApi(500, "interne"));
  }
}

std::string jetonDe(const Requete& requete) {
  const auto autorisation = requete.entete("authorization");
  constexpr std::string_view porteur = "Bearer ";
  // The bearer token wins over the cookie: "Bearer abc" gives "abc". "Bearer " alone gives an
  // empty token and does not fall back to the cookie.
  if (autorisation.starts_with(porteur)) {
    return autorisation.substr(porteur.size());
  }
  const auto cookies = requete.entete("cookie");
  std::string_view reste = cookies;
  while (!reste.empty()) {
    const auto fin = reste.find(';');
    auto paire = reste.substr(0, fin);
    // Example: "a=1; korvane_session=xyz" splits into "a=1" and " korvane_session=xyz". The
    // leading space is dropped, the name and its '=' match, and "xyz" is returned. The '=' check
    // keeps a cookie such as "korvane_sessionX=1" from matching.
    paire.remove_prefix(std::min(paire.find_first_not_of(' '), paire.size()));
    if (paire.starts_with(nomCookie) && paire.size() > nomCookie.size() &&
        paire[nomCookie.size()] == '=') {
      return std::string(paire.substr(nomCookie.size() + 1));
    }
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
  }
  return {};
}

void poserCookieSession(Reponse& reponse, const std::string& jeton, const Contexte& contexte) {
  // Max-Age=0 makes the browser drop the cookie at once, which is how an empty token erases it.
  const auto duree = jeton.empty() ? 0 : contexte.sessions.totale;
  reponse.entete("Set-Cookie", std::string(nomCookie) + "=" + jeton + "; Path=/api; Max-Age=" +
                                   std::to_string(duree) + "; HttpOnly; SameSite=Lax" +
                                   (contexte.origine.https ? "; Secure" : ""));
}

bool identifiantValide(std::string_view identifiant) {
  return !identifiant.empty() && identifiant.size() <= 100 &&
         std::all_of(identifiant.begin(), identifiant.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

}  // namespace korvane::service
