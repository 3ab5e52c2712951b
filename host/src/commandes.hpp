#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane::hote {

// The two secrets the host keeps for the interface, one secret-store item each.
enum class Compte { session, configurationIa };

// The item's account name: "session" or "ia_config".
std::string_view nomCompte(Compte compte) noexcept;

// A failure of the platform's secret store, carrying the store's own text.
class ErreurMagasin : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's secret store, items keyed by the application's identifier and an account.
class MagasinSecrets {
 public:
  MagasinSecrets() = default;
  MagasinSecrets(const MagasinSecrets&) = delete;
  MagasinSecrets& operator=(const MagasinSecrets&) = delete;
  MagasinSecrets(MagasinSecrets&&) = delete;
  MagasinSecrets& operator=(MagasinSecrets&&) = delete;
  virtual ~MagasinSecrets() = default;

  // The item's content, nullopt when no item exists; throws ErreurMagasin on any other failure.
  virtual std::optional<std::string> lire(Compte compte) = 0;
  // Creates or replaces the item; throws ErreurMagasin on failure.
  virtual void ecrire(Compte compte, std::string_view contenu) = 0;
  // Removes the item, a missing one counting as removed; throws ErreurMagasin on failure.
  virtual void effacer(Compte compte) = 0;
};

// The answer to one command: a JSON result text, or an error text for the page.
struct ReponseCommande {
  bool reussie;
  std::string texte;
};

// Runs one bridge message {"commande": NAME, "arguments": {…}} against the store. Only the six
// secret commands are known; any other name, a malformed message or a missing argument is refused
// before the store is reached. Store failures come back as their text. Never throws.
ReponseCommande executerCommande(std::string_view message, MagasinSecrets& magasin) noexcept;

}  // namespace korvane::hote
