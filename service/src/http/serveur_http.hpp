#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/requete.hpp"
#include "http/routeur.hpp"

namespace korvane::service {

struct ReglagesHttp {
  std::string hote = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  std::size_t fils = 16;   // workers running the handlers (database, password hashes)
  std::size_t filsReseau = 2;
  std::size_t connexionsMax = 4096;
  std::size_t limiteEntetes = std::size_t{16} << 10U;  // request line and headers
  // Every request's headers must be in within this delay of the moment the connection was
  // opened or the previous answer was sent: it is both the idle timeout and the slow-sender one.
  std::chrono::seconds delaiEntetes{10};
  // A body, or an answer, must move at least at `debitMinimal` bytes per second beyond this.
  std::chrono::seconds delaiTransfert{30};
  std::size_t debitMinimal = std::size_t{16} << 10U;
  std::optional<std::filesystem::path> certificatTls;
  std::optional<std::filesystem::path> cleTls;
  std::vector<std::string> proxysDeConfiance;  // see adresseClient
};

// What the application adds to the server: every call may come from any worker thread.
struct Crochets {
  // On the headers, before any route: answers at once (returns true) or adds headers to the
  // answer to come (CORS). Must not block.
  std::function<bool(const Requete&, Reponse&)> accueillir;
  // A request no route matches (the interface's files, 404); runs on a worker.
  std::function<void(const Requete&, Reponse&)> horsRoute;
  // On a worker, once per request that matches a route, before its control and handler (the
  // session's upkeep); throws ErreurApi to refuse.
  std::function<void(const Requete&)> preparer;
  // The answer of an exception thrown by a route's control or handler.
  std::function<void(std::exception_ptr, const Requete&, Reponse&)> echec;
  // Headers every answer gets (security headers), once the answer is complete.
  std::function<void(const Requete&, Reponse&)> finaliser;
  // Once an answer is sent (the request log).
  std::function<void(const Requete&, const Reponse&, std::chrono::steady_clock::duration)>
      journaliser;
};

// An HTTP/1.1 server on Boost.Asio: a few threads for the network, a fixed pool of workers for
// the handlers, a bound on open connections (beyond it a connection gets 503 and is closed), the
// request line and headers bounded in size and time, each route's body bounded in size and
// read only once the route's control has passed.
class ServeurHttp {
 public:
  // Binds the address; throws std::runtime_error when it cannot (or the TLS files are
  // unreadable).
  ServeurHttp(ReglagesHttp reglages, const Routeur& routeur, Crochets crochets);
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;
  ServeurHttp(ServeurHttp&&) = delete;
  ServeurHttp& operator=(ServeurHttp&&) = delete;
  ~ServeurHttp();

  [[nodiscard]] std::uint16_t port() const;
  // Serves until arreter(): then stops accepting, closes idle connections, finishes the requests
  // being answered and returns.
  void servir();
  void arreter();
  // Connections open now.
  [[nodiscard]] std::size_t connexionsOuvertes() const;

  class Etat;

 private:
  std::shared_ptr<Etat> etat_;
};

}  // namespace korvane::service
