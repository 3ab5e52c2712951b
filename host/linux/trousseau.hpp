#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commandes.hpp"

namespace korvane::hote::linux {

// The secrets kept in the session's Secret Service (through libsecret), one item per account,
// under the application's identifier as service. Calls block the calling thread.
class Trousseau final : public MagasinSecrets {
 public:
  std::optional<std::string> lire(Compte compte) override;
  void ecrire(Compte compte, std::string_view contenu) override;
  void effacer(Compte compte) override;
};

}  // namespace korvane::hote::linux
