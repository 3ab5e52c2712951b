#pragma once

#include <httplib.h>

#include <cstdint>
#include <memory>

#include "http/api.hpp"
#include "http/journal.hpp"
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
  [[nodiscard]] std::uint16_t port() const { return port_; }
  // Serves until arreter(); requests being answered are finished first. False when the
  // listener failed.
  bool servir();
  void arreter();

 private:
  void declarerOrigines();
  void declarerErreurs();

  Options options_;
  std::unique_ptr<Base> base_;
  Limiteur echecsParAdresse_;
  Limiteur echecsParClient_;
  Contexte contexte_;
  Journal journal_;
  std::unique_ptr<httplib::Server> serveur_;
  std::uint16_t port_ = 0;
};

// Runs the service of the command line until SIGINT or SIGTERM; returns the process status.
// Throws like Service's constructor.
int servir(const Options& options);

}  // namespace korvane::service
