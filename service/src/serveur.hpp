#pragma once

#include <cstdint>
#include <memory>

#include "http/api.hpp"
#include "http/journal.hpp"
#include "http/routeur.hpp"
#include "http/serveur_http.hpp"
#include "options.hpp"
#include "securite/limiteur.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// The whole service: storage, API, built interface, logs. Built and bound by the constructor,
// served by servir() until arreter().
class Service {
 public:
  // Throws ErreurBase when the storage cannot be opened and std::runtime_error when the
  // interface folder, the TLS files or the address cannot be used.
  explicit Service(const Options& options);

  // The bound port (the chosen one when the options asked for 0).
  [[nodiscard]] std::uint16_t port() const { return serveur_->port(); }
  // Serves until arreter(); requests being answered are finished first.
  void servir();
  void arreter();
  // Connections open now.
  [[nodiscard]] std::size_t connexionsOuvertes() const { return serveur_->connexionsOuvertes(); }

 private:
  bool accueillir(const Requete& requete, Reponse& reponse) const;
  void horsRoute(const Requete& requete, Reponse& reponse) const;

  Options options_;
  std::unique_ptr<Base> base_;
  Limiteur tentativesParCompte_;
  Limiteur tentativesParClient_;
  Contexte contexte_;
  Journal journal_;
  Routeur routeur_;
  std::unique_ptr<ServeurHttp> serveur_;
};

// Runs the service of the command line until SIGINT or SIGTERM; returns the process status.
// Throws like Service's constructor.
int servir(const Options& options);

}  // namespace korvane::service
