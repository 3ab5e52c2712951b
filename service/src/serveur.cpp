#include "serveur.hpp"

#include <httplib.h>

#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "base_sqlite.hpp"

namespace korvane::service {
namespace {

// Blocks SIGINT and SIGTERM in every thread and stops the server from one thread that waits for
// them, so a request being answered finishes before the process ends.
std::jthread arreterSurSignal(httplib::Server& serveur) {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
  return std::jthread([&serveur, signaux] {
    int recu = 0;
    sigwait(&signaux, &recu);
    serveur.stop();
  });
}

// Serves the built interface; any path that is not a file gets the start page (deep links).
void servirInterface(httplib::Server& serveur, const std::filesystem::path& dossier) {
  if (!serveur.set_mount_point("/", dossier.string())) {
    throw std::runtime_error("dossier d'interface introuvable : " + dossier.string());
  }
  const auto pageDeDepart = dossier / "index.html";
  serveur.set_file_request_handler([](const httplib::Request&, httplib::Response&) {});
  serveur.set_error_handler(
      [pageDeDepart](const httplib::Request& requete, httplib::Response& reponse) {
        if (reponse.status != 404 || requete.method != "GET" || requete.path.starts_with("/api/")) {
          return;
        }
        std::ifstream flux(pageDeDepart, std::ios::binary);
        if (!flux) {
          return;
        }
        reponse.status = 200;
        reponse.set_content(std::string(std::istreambuf_iterator<char>(flux), {}),
                            "text/html; charset=utf-8");
      });
}

}  // namespace

int servir(const Options& options) {
  BaseSqlite base(options.donnees);
  httplib::Server serveur;

  serveur.Get("/api/sante", [&base](const httplib::Request&, httplib::Response& reponse) {
    const bool ok = base.repond();
    reponse.status = ok ? 200 : 503;
    reponse.set_content(ok ? R"({"etat":"ok"})" : R"({"etat":"base_indisponible"})",
                        "application/json");
  });
  if (options.interface) {
    servirInterface(serveur, *options.interface);
  }

  if (!serveur.bind_to_port(options.hote, options.port)) {
    throw std::runtime_error("impossible d'écouter sur " + options.hote + ":" +
                             std::to_string(options.port));
  }
  std::jthread gardien = arreterSurSignal(serveur);
  std::cout << "korvane-service : à l'écoute sur http://" << options.hote << ':' << options.port
            << '/' << std::endl;
  const bool ecoute = serveur.listen_after_bind();
  if (!ecoute) {
    // The listener failed on its own: wake the waiting thread so it can be joined.
    pthread_kill(gardien.native_handle(), SIGINT);
  }
  return ecoute ? 0 : 1;
}

}  // namespace korvane::service
