#pragma once

#include <boost/beast/http/fields.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::service {

// A request as the handlers see it: its path already percent-decoded, the values of the route's
// `:name` segments, the query's parameters, the body read whole within the route's limit.
struct Requete {
  std::string methode;
  std::string chemin;
  std::vector<std::string> captures;
  std::vector<std::pair<std::string, std::string>> parametres;
  boost::beast::http::fields entetes;
  std::string corps;
  std::string client;  // the client's network address

  // Empty again, for the connection's next request (the headers' container has no move
  // assignment that cannot throw).
  void vider() {
    methode.clear();
    chemin.clear();
    captures.clear();
    parametres.clear();
    entetes.clear();
    corps.clear();
    client.clear();
  }

  // The header's value; empty when absent.
  [[nodiscard]] std::string entete(std::string_view nom) const {
    const auto trouve = entetes.find(boost::beast::string_view(nom.data(), nom.size()));
    return trouve == entetes.end() ? std::string() : std::string(trouve->value());
  }
  [[nodiscard]] std::optional<std::string> parametre(std::string_view nom) const {
    for (const auto& [cle, valeur] : parametres) {
      if (cle == nom) {
        return valeur;
      }
    }
    return std::nullopt;
  }
};

// An answer: status, headers, and a body given whole (`corps`) or produced piece by piece
// (`suite`, called until it returns std::nullopt; sent chunked).
struct Reponse {
  int statut = 200;
  std::string type;  // content type; empty for no body
  std::string corps;
  std::vector<std::pair<std::string, std::string>> entetes;
  std::function<std::optional<std::string>()> suite;

  void entete(std::string nom, std::string valeur) {
    entetes.emplace_back(std::move(nom), std::move(valeur));
  }
};

}  // namespace korvane::service
