#include "serveur.hpp"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "http/routes.hpp"
#include "stockage/postgres.hpp"
#include "stockage/sqlite.hpp"

namespace korvane::service {
namespace {

constexpr std::size_t tailleMaxCorps = 16U << 20U;
constexpr auto fenetreTentatives = std::chrono::minutes(15);
constexpr std::size_t echecsParAdresseMax = 5;
constexpr std::size_t echecsParClientMax = 20;

std::unique_ptr<Base> ouvrirBase(const Options& options) {
  return options.baseDeDonnees ? ouvrirPostgres(*options.baseDeDonnees)
                               : ouvrirSqlite(options.donnees);
}

std::unique_ptr<httplib::Server> creerServeur(const Options& options) {
  if (!options.certificatTls) {
    return std::make_unique<httplib::Server>();
  }
  auto serveur =
      std::make_unique<httplib::SSLServer>(options.certificatTls->c_str(), options.cleTls->c_str());
  if (!serveur->is_valid()) {
    throw std::runtime_error("certificat ou clé TLS illisible");
  }
  return serveur;
}

// A code for the refusals the HTTP layer makes before any handler runs.
const char* codeDuStatut(int statut) {
  switch (statut) {
    case 404:
      return "introuvable";
    case 413:
      return "corps_trop_gros";
    default:
      return statut < 500 ? "demande_invalide" : "interne";
  }
}

// Serves the built interface; any GET of a path that is not a file gets the start page, so
// that the interface's own routes (deep links) load.
void servirInterface(httplib::Server& serveur, const std::filesystem::path& dossier) {
  if (!serveur.set_mount_point("/", dossier.string())) {
    throw std::runtime_error("dossier d'interface introuvable : " + dossier.string());
  }
}

bool pageDeDepart(const std::filesystem::path& dossier, httplib::Response& reponse) {
  std::ifstream flux(dossier / "index.html", std::ios::binary);
  if (!flux) {
    return false;
  }
  reponse.status = 200;
  reponse.set_content(std::string(std::istreambuf_iterator<char>(flux), {}),
                      "text/html; charset=utf-8");
  return true;
}

}  // namespace

Service::Service(const Options& options)
    : options_(options),
      base_(ouvrirBase(options)),
      echecsParAdresse_(echecsParAdresseMax, fenetreTentatives),
      echecsParClient_(echecsParClientMax, fenetreTentatives),
      contexte_{*base_, echecsParAdresse_, echecsParClient_, options.certificatTls.has_value()},
      journal_(std::cout),
      serveur_(creerServeur(options)) {
  auto& serveur = *serveur_;
  const auto fils = options_.fils;
  serveur.new_task_queue = [fils] { return new httplib::ThreadPool(fils); };
  serveur.set_payload_max_length(tailleMaxCorps);
  serveur.set_keep_alive_max_count(1000);
  serveur.set_keep_alive_timeout(5);
  // Headers and body leave in separate writes: without this, Nagle's algorithm holds the body
  // until the peer's delayed acknowledgement (tens of milliseconds per call).
  serveur.set_tcp_nodelay(true);
  declarerOrigines();
  declarerRoutes(serveur, contexte_);
  if (options_.interface) {
    servirInterface(serveur, *options_.interface);
  }
  declarerErreurs();
  if (options_.journal) {
    serveur.set_logger(
        [this](const auto& requete, const auto& reponse) { journal_.ecrire(requete, reponse); });
  }
  const bool lie = options_.port == 0 ? (port_ = static_cast<std::uint16_t>(std::max(
                                             0, serveur.bind_to_any_port(options_.hote)))) != 0
                                      : serveur.bind_to_port(options_.hote, options_.port);
  if (!lie) {
    throw std::runtime_error("impossible d'écouter sur " + options_.hote + ":" +
                             std::to_string(options_.port));
  }
  if (options_.port != 0) {
    port_ = options_.port;
  }
}

// Cross-origin calls: only the configured origins get CORS answers with credentials. A
// state-changing call from any other foreign page is refused, so that a cookie session cannot be
// used by another site.
void Service::declarerOrigines() {
  serveur_->set_pre_routing_handler(
      [this](const httplib::Request& requete, httplib::Response& reponse) {
        Journal::debut();
        const auto origine = requete.get_header_value("origin");
        if (origine.empty() || !requete.path.starts_with("/api/")) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        const auto& permises = options_.origines;
        if (std::find(permises.begin(), permises.end(), origine) != permises.end()) {
          reponse.set_header("Access-Control-Allow-Origin", origine);
          reponse.set_header("Access-Control-Allow-Credentials", "true");
          reponse.set_header("Vary", "Origin");
          if (requete.method != "OPTIONS") {
            return httplib::Server::HandlerResponse::Unhandled;
          }
          reponse.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
          reponse.set_header("Access-Control-Allow-Headers", "authorization, content-type");
          reponse.set_header("Access-Control-Max-Age", "600");
          reponse.status = 204;
          return httplib::Server::HandlerResponse::Handled;
        }
        const auto propre =
            std::string(contexte_.tls ? "https://" : "http://") + requete.get_header_value("host");
        if (origine == propre || requete.method == "GET" || requete.method == "HEAD") {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        envoyerErreur(reponse, ErreurApi(403, "origine_refusee"));
        return httplib::Server::HandlerResponse::Handled;
      });
}

void Service::declarerErreurs() {
  serveur_->set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& requete, httplib::Response& reponse) {
        if (!reponse.body.empty()) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        if (requete.path.starts_with("/api/") || requete.path == "/api") {
          envoyerErreur(reponse, ErreurApi(reponse.status, codeDuStatut(reponse.status)));
          return httplib::Server::HandlerResponse::Handled;
        }
        if (reponse.status == 404 && requete.method == "GET" && options_.interface &&
            pageDeDepart(*options_.interface, reponse)) {
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      }));
  serveur_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& reponse, const std::exception_ptr&) {
        envoyerErreur(reponse, ErreurApi(500, "interne"));
      });
}

bool Service::servir() { return serveur_->listen_after_bind(); }

void Service::arreter() { serveur_->stop(); }

namespace {

// Blocks SIGINT and SIGTERM in every thread and stops the service from one thread that waits
// for them, so that requests being answered finish (their writes committed) before the end.
std::jthread arreterSurSignal(Service& service) {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
  return std::jthread([&service, signaux] {
    int recu = 0;
    sigwait(&signaux, &recu);
    service.arreter();
  });
}

}  // namespace

int servir(const Options& options) {
  Service service(options);
  std::jthread gardien = arreterSurSignal(service);
  std::cout << "korvane-service : à l'écoute sur " << (options.certificatTls ? "https" : "http")
            << "://" << options.hote << ':' << service.port() << '/' << std::endl;
  const bool ecoute = service.servir();
  if (!ecoute) {
    // The listener failed on its own: wake the waiting thread so that it can be joined.
    pthread_kill(gardien.native_handle(), SIGINT);
  }
  return ecoute ? 0 : 1;
}

}  // namespace korvane::service
