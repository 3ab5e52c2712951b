#include "serveur.hpp"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <thread>

#include "http/entetes_securite.hpp"
#include "http/interface.hpp"
#include "http/routes.hpp"
#include "stockage/postgres.hpp"
#include "stockage/sqlite.hpp"

namespace korvane::service {
namespace {

std::unique_ptr<Base> ouvrirBase(const Options& options) {
  return options.baseDeDonnees ? ouvrirPostgres(*options.baseDeDonnees)
                               : ouvrirSqlite(options.donnees);
}

ReglagesHttp reglagesHttp(const Options& options) {
  ReglagesHttp reglages;
  reglages.hote = options.hote;
  reglages.port = options.port;
  reglages.fils = options.fils;
  reglages.connexionsMax = options.connexionsMax;
  reglages.delaiEntetes = std::chrono::seconds(options.delaiEntetes);
  reglages.certificatTls = options.certificatTls;
  reglages.cleTls = options.cleTls;
  reglages.proxysDeConfiance = options.proxysDeConfiance;
  return reglages;
}

Page pageDe(const Options& options) {
  Page page;
  page.documents = options.documentsParPage;
  return page;
}

bool estApi(std::string_view chemin) { return chemin == "/api" || chemin.starts_with("/api/"); }

}  // namespace

Service::Service(const Options& options)
    : options_(options),
      base_(ouvrirBase(options)),
      tentativesParCompte_(*base_, options.tentativesParCompte,
                           std::chrono::seconds(options.fenetreTentatives)),
      tentativesParClient_(*base_, options.tentativesParClient,
                           std::chrono::seconds(options.fenetreTentatives)),
      contexte_{*base_,
                tentativesParCompte_,
                tentativesParClient_,
                Quotas{options.tailleDocument, options.quotaOrganisation},
                pageDe(options),
                options.sessions,
                OriginePublique{}},
      journal_(std::cout) {
  if (options_.interface && !std::filesystem::is_directory(*options_.interface)) {
    throw std::runtime_error("dossier d'interface introuvable : " + options_.interface->string());
  }
  declarerRoutes(routeur_, contexte_);
  Crochets crochets;
  crochets.accueillir = [this](const Requete& requete, Reponse& reponse) {
    return accueillir(requete, reponse);
  };
  crochets.horsRoute = [this](const Requete& requete, Reponse& reponse) {
    horsRoute(requete, reponse);
  };
  // Every API call's session is kept alive or ended for idleness before its route runs; the
  // desktop's stored token (a bearer token) may stay unused longer than a browser's cookie.
  crochets.preparer = [this](const Requete& requete) {
    if (estApi(requete.chemin)) {
      const bool porteur = requete.entete("authorization").starts_with("Bearer ");
      entretenirSession(
          *base_, jetonDe(requete),
          porteur ? options_.sessions.inactiviteJeton : options_.sessions.inactiviteNavigateur);
    }
  };
  crochets.echec = repondreEchec;
  crochets.finaliser = [this](const Requete& requete, Reponse& reponse) {
    ajouterEntetesSecurite(requete, reponse, contexte_.origine.https);
  };
  if (options_.journal) {
    crochets.journaliser = [this](const Requete& requete, const Reponse& reponse,
                                  std::chrono::steady_clock::duration duree) {
      journal_.ecrire(requete, reponse, duree);
    };
  }
  serveur_ = std::make_unique<ServeurHttp>(reglagesHttp(options_), routeur_, std::move(crochets));
  contexte_.origine = options_.originePublique.value_or(
      originePubliqueDe(options_.hote, serveur_->port(), options_.certificatTls.has_value()));
}

// A Host other than the public origin's is refused (a name rebound to this address by another
// site), but for the health check that load balancers call by address. Cross-origin calls: only
// the configured origins get CORS answers with credentials. A state-changing call from any other
// foreign page is refused, so that a cookie session cannot be used by another site.
bool Service::accueillir(const Requete& requete, Reponse& reponse) const {
  if (requete.chemin != "/api/sante" && !hoteAccepte(contexte_.origine, requete.entete("host"))) {
    envoyerErreur(reponse, ErreurApi(421, "hote_refuse"));
    return true;
  }
  const auto origine = requete.entete("origin");
  if (origine.empty() || !requete.chemin.starts_with("/api/")) {
    return false;
  }
  const auto& permises = options_.origines;
  if (std::find(permises.begin(), permises.end(), origine) != permises.end()) {
    reponse.entete("Access-Control-Allow-Origin", origine);
    reponse.entete("Access-Control-Allow-Credentials", "true");
    reponse.entete("Vary", "Origin");
    if (requete.methode != "OPTIONS") {
      return false;
    }
    reponse.entete("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
    reponse.entete("Access-Control-Allow-Headers",
                   "authorization, content-type, " + std::string(enteteOrganisation));
    reponse.entete("Access-Control-Max-Age", "600");
    reponse.statut = 204;
    return true;
  }
  if (origine == contexte_.origine.origine || requete.methode == "GET" ||
      requete.methode == "HEAD") {
    return false;
  }
  envoyerErreur(reponse, ErreurApi(403, "origine_refusee"));
  return true;
}

void Service::horsRoute(const Requete& requete, Reponse& reponse) const {
  const bool lecture = requete.methode == "GET" || requete.methode == "HEAD";
  if (!estApi(requete.chemin) && lecture && options_.interface &&
      servirInterface(*options_.interface, requete.chemin, reponse)) {
    return;
  }
  envoyerErreur(reponse, ErreurApi(404, "introuvable"));
}

void Service::servir() { serveur_->servir(); }

void Service::arreter() { serveur_->arreter(); }

namespace {

// SIGINT and SIGTERM blocked in every thread (those the service starts inherit the mask) and
// awaited by one, which stops the service, so that requests being answered finish (their writes
// committed) before the end.
sigset_t bloquerArret() {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
  return signaux;
}

// Each open connection is a file: the soft limit (often 1024) is raised to what the system
// allows, so that --connexions-max can be reached.
void leverLimiteFichiers() {
  rlimit limite{};
  if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
    limite.rlim_cur = limite.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limite);
  }
}

}  // namespace

int servir(const Options& options) {
  leverLimiteFichiers();
  const auto signaux = bloquerArret();
  Service service(options);
  std::jthread gardien([&service, signaux] {
    int recu = 0;
    sigwait(&signaux, &recu);
    service.arreter();
  });
  std::cout << "korvane-service : à l'écoute sur " << (options.certificatTls ? "https" : "http")
            << "://" << options.hote << ':' << service.port() << '/' << std::endl;
  service.servir();
  // The waiting thread is woken if the server stopped on its own.
  pthread_kill(gardien.native_handle(), SIGINT);
  return 0;
}

}  // namespace korvane::service
