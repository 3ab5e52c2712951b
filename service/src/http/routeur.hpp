#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/requete.hpp"

namespace korvane::service {

using Traitement = std::function<void(const Requete&, Reponse&)>;

// What a route lets in before its handler runs.
struct Politique {
  // Largest body read, chunked or not; beyond it the answer is 413 and the body is not kept.
  std::size_t limiteCorps = std::size_t{8} << 10U;
  // Checked on a worker once the headers are in and before any byte of a body is read (the
  // caller's session and rights); throws ErreurApi to refuse. Empty: nothing to check.
  std::function<void(const Requete&)> controle;
};

struct Route {
  std::string methode;
  std::vector<std::string> segments;  // ":name" captures one segment
  Politique politique;
  Traitement traitement;
};

// The API's routes by method and path pattern ("/api/documents/:type/:cle"). HEAD finds GET's.
class Routeur {
 public:
  void ajouter(std::string methode, std::string_view modele, Politique politique,
               Traitement traitement);
  // The route of a method and a decoded path, its captures appended to `captures`; nullptr when
  // none matches.
  [[nodiscard]] const Route* trouver(std::string_view methode, std::string_view chemin,
                                     std::vector<std::string>& captures) const;

 private:
  std::vector<Route> routes_;
};

}  // namespace korvane::service
