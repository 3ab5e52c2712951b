#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace korvane::service {

// Counts failures per key (an e-mail address, a client address) over a window; a key that
// reached its limit is refused until its window ends. Kept in memory, per service instance.
class Limiteur {
 public:
  using Horloge = std::chrono::steady_clock;

  Limiteur(std::size_t limite, Horloge::duration fenetre) : limite_(limite), fenetre_(fenetre) {}

  // Whether the key has used up its failures of the current window.
  [[nodiscard]] bool bloque(const std::string& cle);
  void echec(const std::string& cle);
  void oublier(const std::string& cle);

 private:
  struct Compte {
    Horloge::time_point debut;
    std::size_t echecs = 0;
  };
  void purger(Horloge::time_point maintenant);

  std::size_t limite_;
  Horloge::duration fenetre_;
  std::mutex garde_;
  std::unordered_map<std::string, Compte> comptes_;
};

}  // namespace korvane::service
