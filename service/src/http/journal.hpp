#pragma once

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "http/requete.hpp"

namespace korvane::service {

// The path as it may be written to a log: invitation tokens, which are secrets, are masked.
// The query is never part of it.
std::string cheminJournalisable(std::string_view chemin);

// Writes one JSON line per request (date, method, path, status, duration, client address) to
// `sortie`; never a body, a header, a token or a password.
class Journal {
 public:
  explicit Journal(std::ostream& sortie) : sortie_(sortie) {}

  void ecrire(const Requete& requete, const Reponse& reponse,
              std::chrono::steady_clock::duration duree);

 private:
  std::ostream& sortie_;
  std::mutex garde_;
};

}  // namespace korvane::service
