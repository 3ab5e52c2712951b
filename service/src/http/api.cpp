#include "http/api.hpp"

#include <algorithm>
#include <iostream>

#include "metier/sessions.hpp"

namespace korvane::service {
namespace {

constexpr std::string_view nomCookie = "korvane_session";

}  // namespace

void envoyerJson(httplib::Response& reponse, int statut, const nlohmann::json& corps) {
  reponse.status = statut;
  reponse.set_content(corps.dump(), "application/json");
}

void envoyerErreur(httplib::Response& reponse, const ErreurApi& erreur) {
  nlohmann::json corps{{"code", erreur.code()}};
  if (!erreur.champ().empty()) {
    corps["champ"] = erreur.champ();
  }
  envoyerJson(reponse, erreur.statut(), corps);
}

void envoyerVide(httplib::Response& reponse) { reponse.status = 204; }

httplib::Server::Handler api(std::function<void(const httplib::Request&, httplib::Response&)> f) {
  return [f = std::move(f)](const httplib::Request& requete, httplib::Response& reponse) {
    try {
      f(requete, reponse);
    } catch (const ErreurApi& erreur) {
      envoyerErreur(reponse, erreur);
    } catch (const ErreurBase& erreur) {
      if (erreur.nature() == ErreurBase::Nature::unicite) {
        // Two clients created the same thing at the same instant; the loser may retry.
        envoyerErreur(reponse, ErreurApi(409, "conflit"));
        return;
      }
      std::cerr << "korvane-service : base : " << erreur.what() << std::endl;
      envoyerErreur(reponse, ErreurApi(503, "base_indisponible"));
    } catch (const std::exception& erreur) {
      std::cerr << "korvane-service : " << requete.method << ' ' << requete.path << " : "
                << erreur.what() << std::endl;
      envoyerErreur(reponse, ErreurApi(500, "interne"));
    }
  };
}

std::string jetonDe(const httplib::Request& requete) {
  const auto autorisation = requete.get_header_value("authorization");
  constexpr std::string_view porteur = "Bearer ";
  if (autorisation.starts_with(porteur)) {
    return autorisation.substr(porteur.size());
  }
  const auto cookies = requete.get_header_value("cookie");
  std::string_view reste = cookies;
  while (!reste.empty()) {
    const auto fin = reste.find(';');
    auto paire = reste.substr(0, fin);
    paire.remove_prefix(std::min(paire.find_first_not_of(' '), paire.size()));
    if (paire.starts_with(nomCookie) && paire.size() > nomCookie.size() &&
        paire[nomCookie.size()] == '=') {
      return std::string(paire.substr(nomCookie.size() + 1));
    }
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
  }
  return {};
}

void poserCookieSession(httplib::Response& reponse, const std::string& jeton, bool tls) {
  const auto duree = jeton.empty() ? std::int64_t{0} : dureeSession;
  reponse.set_header("Set-Cookie", std::string(nomCookie) + "=" + jeton +
                                       "; Path=/api; Max-Age=" + std::to_string(duree) +
                                       "; HttpOnly; SameSite=Lax" + (tls ? "; Secure" : ""));
}

bool identifiantValide(std::string_view identifiant) {
  return !identifiant.empty() && identifiant.size() <= 100 &&
         std::all_of(identifiant.begin(), identifiant.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

}  // namespace korvane::service
