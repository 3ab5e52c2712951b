// Load benchmark of the service over loopback, bounded in count and time:
//  1. document writes per second through the HTTP API against raw SQLite upserts (same schema,
//     same settings, same disk), as a ratio;
//  2. concurrent pollers of GET /api/documents?depuis=, with their errors and latencies, alone
//     then with slow senders holding connections open (headers trickled one byte a second,
//     opened again whenever the service drops them).
// Usage: korvane_service_bench [--dossier DIR] [--ecritures N] [--ecrivains N] [--pollers N]
//                              [--duree SECONDES] [--intervalle MS] [--fils N] [--lentes N]
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "securite/secrets.hpp"
#include "serveur.hpp"
#include "stockage/base.hpp"
#include "stockage/sqlite.hpp"

namespace {

using namespace korvane::service;
using Horloge = std::chrono::steady_clock;

// These are the defaults for any option not given. duree is in seconds, intervalle in
// milliseconds, lentes is the number of slow connections, and fils is handed to the service's
// Options.
struct Reglages {
  std::filesystem::path dossier = std::filesystem::temp_directory_path();
  int ecritures = 2000;
  int ecrivains = 4;
  int pollers = 500;
  int duree = 10;
  int intervalle = 1000;
  std::size_t fils = 16;
  int lentes = 1000;
};

// Arguments are read in name and value pairs from argv[1]. A final name with no value is ignored.
// An unknown name throws invalid_argument, and a non-numeric value makes std::stoi or std::stoul
// throw; main reports all of these with exit code 2.
Reglages lireReglages(int argc, char** argv) {
  Reglages reglages;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string nom = argv[i];
    const std::string valeur = argv[i + 1];
    if (nom == "--dossier") {
      reglages.dossier = valeur;
    } else if (nom == "--ecritures") {
      reglages.ecritures = std::stoi(valeur);
    } else if (nom == "--ecrivains") {
      reglages.ecrivains = std::stoi(valeur);
    } else if (nom == "--pollers") {
      reglages.pollers = std::stoi(valeur);
    } else if (nom == "--duree") {
      reglages.duree = std::stoi(valeur);
    } else if (nom == "--intervalle") {
      reglages.intervalle = std::stoi(valeur);
    } else if (nom == "--lentes") {
      reglages.lentes = std::stoi(valeur);
    } else if (nom == "--fils") {
      reglages.fils = std::stoul(valeur);
    } else {
      throw std::invalid_argument("option inconnue : " + nom);
    }
  }
  return reglages;
}

double secondesDepuis(Horloge::time_point debut) {
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// A typical take-off document of a few kilobytes.
std::string contenuType() {
  // Twenty identical objects, each but the first preceded by a comma, are wrapped in brackets as
  // one JSON array.
  std::string lignes;
  for (int i = 0; i < 20; ++i) {
    lignes += (i == 0 ? "" : ",") + std::string(R"({"designation":"Béton dosé à 350 kg/m3",)") +
              R"("longueur":"12.5","largeur":"0.2","hauteur":"3"})";
  }
  return "[" + lignes + "]";
}

// Raw upserts: the storage's own connection, one transaction each, no HTTP.
double upsertsBruts(const std::filesystem::path& dossier, int nombre, const std::string& contenu) {
  auto base = ouvrirSqlite(dossier);
  // The organisation row is written before the clock starts, so this setup is not timed and every
  // document below has an organisation to refer to.
  const auto organisation = nouvelIdentifiant();
  base->transaction(Acces::ecriture, [&](Connexion& connexion) {
    connexion.executer(
        "INSERT INTO organisations (id, nom, pays, devise, cree_le) "
        "VALUES (?, 'Référence', 'CI', 'XOF', 0)",
        {organisation});
  });
  const auto debut = Horloge::now();
  // Keys cycle through i % 50, so only the first 50 writes insert; every later write takes the ON
  // CONFLICT update path and bumps the version.
  for (int i = 0; i < nombre; ++i) {
    base->transaction(Acces::ecriture, [&](Connexion& connexion) {
      connexion.executer(
          "INSERT INTO documents (organisation_id, type, cle, version, contenu, horodatage) "
          "VALUES (?, 'metre', ?, 1, ?, ?) ON CONFLICT (organisation_id, type, cle) DO UPDATE "
          "SET version = documents.version + 1, contenu = excluded.contenu, "
          "horodatage = excluded.horodatage",
          {organisation, std::to_string(i % 50), contenu, std::int64_t{i}});
    });
  }
  // Writes per second over the timed loop only; for example, 2000 writes in 4 s gives 500.
  return nombre / secondesDepuis(debut);
}

std::string inscrire(std::uint16_t port) {
  httplib::Client client("127.0.0.1", port);
  const auto reponse =
      client.Post("/api/auth/inscription",
                  R"({"nom":"Banc","email":"banc@exemple.ci","motDePasse":"mot de passe du banc",)"
                  R"("organisation":{"nom":"Banc SARL","pays":"CI","devise":"XOF"}})",
                  "application/json");
  if (!reponse || reponse->status != 201) {
    throw std::runtime_error("inscription impossible");
  }
  // 9 is the length of the "jeton":" marker, so debut points at the token's first character and
  // the substring runs to the next quote.
  const auto debut = reponse->body.find(R"("jeton":")") + 9;
  return reponse->body.substr(debut, reponse->body.find('"', debut) - debut);
}

// Writers over keep-alive connections, each on its own documents with the right versions.
double ecrituresService(std::uint16_t port, const std::string& jeton, int nombre, int ecrivains,
                        const std::string& contenu) {
  // All writers share one budget. fetch_sub returns the value before the decrement, so with nombre
  // at 2000 the values 2000 down to 1 each allow one request. Exactly 2000 requests are sent in
  // all, whichever writers send them.
  std::atomic<int> restantes = nombre;
  std::atomic<int> erreurs = 0;
  const auto debut = Horloge::now();
  {
    // Leaving this scope destroys the jthreads, which joins them before the elapsed time is read,
    // so the rate covers every write.
    std::vector<std::jthread> fils;
    fils.reserve(ecrivains);
    for (int e = 0; e < ecrivains; ++e) {
      fils.emplace_back([&, e] {
        httplib::Client client("127.0.0.1", port);
        client.set_bearer_token_auth(jeton);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // Each writer has its own 50 keys, prefixed with its index, and tracks their versions. A
        // successful PUT advances the version sent with the next write to that key; a failed one
        // leaves it unchanged for that next write.
        std::vector<int> versions(50, 0);
        for (int i = 0; restantes.fetch_sub(1) > 0; ++i) {
          const auto cle = i % 50;
          const auto corps =
              R"({"version":)" + std::to_string(versions[cle]) + R"(,"contenu":)" + contenu + "}";
          const auto reponse =
              client.Put("/api/documents/metre/e" + std::to_string(e) + "-" + std::to_string(cle),
                         corps, "application/json");
          if (!reponse || reponse->status != 200) {
            ++erreurs;
          } else {
            ++versions[cle];
          }
        }
      });
    }
  }
  const double debit = nombre / secondesDepuis(debut);
  if (erreurs > 0) {
    std::cout << "  écritures en erreur : " << erreurs << '\n';
  }
  return debit;
}

struct Sondages {
  std::vector<double> latences;  // milliseconds
  int erreurs = 0;
};

Sondages sonder(std::uint16_t port, const std::string& jeton, const Reglages& reglages) {
  Sondages resultat;
  std::mutex garde;
  const auto fin = Horloge::now() + std::chrono::seconds(reglages.duree);
  std::vector<std::jthread> fils;
  fils.reserve(reglages.pollers);
  for (int p = 0; p < reglages.pollers; ++p) {
    fils.emplace_back([&, p] {
      httplib::Client client("127.0.0.1", port);
      client.set_bearer_token_auth(jeton);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10);
      std::vector<double> latences;
      int erreurs = 0;
      std::string depuis = "0";
      // Spread the first polls over one interval, as real clients are.
      std::this_thread::sleep_for(
          std::chrono::milliseconds(reglages.intervalle * p / std::max(1, reglages.pollers)));
      while (Horloge::now() < fin) {
        const auto debut = Horloge::now();
        const auto reponse = client.Get("/api/documents?depuis=" + depuis);
        latences.push_back(secondesDepuis(debut) * 1000);
        if (!reponse || reponse->status != 200) {
          ++erreurs;
        } else {
          // 14 is the length of the "horodatage":" marker. The first timestamp in the answer
          // becomes the next depuis.
          const auto marque = reponse->body.find(R"("horodatage":")") + 14;
          depuis = reponse->body.substr(marque, reponse->body.find('"', marque) - marque);
        }
        // Sleeping until the request's start plus the interval keeps a fixed cadence whatever the
        // latency. When a request takes longer than the interval, the next one is sent at once.
        std::this_thread::sleep_until(debut + std::chrono::milliseconds(reglages.intervalle));
      }
      // Each poller merges its results once, under the lock, after its loop ends, so the polling
      // itself takes no lock.
      const std::scoped_lock verrou(garde);
      resultat.latences.insert(resultat.latences.end(), latences.begin(), latences.end());
      resultat.erreurs += erreurs;
    });
  }
  // Clearing the vector destroys, and so joins, every poller, so all results are merged before
  // sorting.
  fils.clear();
  std::sort(resultat.latences.begin(), resultat.latences.end());
  return resultat;
}

// Connections that send their headers one byte a second and never finish them.
class Lentes {
 public:
  // Every socket starts at -1, so the maintenance thread's first pass opens them all. The thread
  // is started in the body, after the members it uses are initialised.
  Lentes(std::uint16_t port, int nombre) : port_(port), sockets_(nombre, -1) {
    fil_ = std::jthread([this](const std::stop_token& arret) { entretenir(arret); });
  }
  Lentes(const Lentes&) = delete;
  Lentes& operator=(const Lentes&) = delete;
  Lentes(Lentes&&) = delete;
  Lentes& operator=(Lentes&&) = delete;
  // The thread is stopped and joined before the sockets are closed, so it cannot reopen or write
  // to them meanwhile.
  ~Lentes() {
    fil_.request_stop();
    fil_.join();
    for (const int socket : sockets_) {
      close(socket);
    }
  }
  [[nodiscard]] int ouvertures() const { return ouvertures_; }

 private:
  // Connects to loopback on the service's port and sends a request line and one header, but never
  // the blank line that ends the headers, so the request stays unfinished. It returns -1 when the
  // connection fails, and the socket is tried again a second later.
  int ouvrir() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port_);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
      close(socket);
      return -1;
    }
    ++ouvertures_;
    constexpr std::string_view debut = "GET /api/sante HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // MSG_NOSIGNAL makes a write to a connection the service has closed fail with an error instead
    // of raising SIGPIPE.
    send(socket, debut.data(), debut.size(), MSG_NOSIGNAL);
    return socket;
  }

  void entretenir(const std::stop_token& arret) {
    while (!arret.stop_requested()) {
      // Once a second each socket gets one more header byte. A socket still at -1, or whose send
      // fails, is closed and replaced by a fresh one, and the new opening counts again in
      // ouvertures_.
      for (auto& socket : sockets_) {
        if (socket < 0 || send(socket, "X", 1, MSG_NOSIGNAL) != 1) {
          close(socket);
          socket = ouvrir();
        }
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }

  std::uint16_t port_;
  std::vector<int> sockets_;
  std::atomic<int> ouvertures_ = 0;
  std::jthread fil_;
};

// Picks the value at rank floor(part × (n − 1)) in the sorted latencies. With 101 values, p95 is
// index 95 and part 1.0 gives the last value, the maximum; an empty list gives 0.
double centile(const std::vector<double>& triees, double part) {
  if (triees.empty()) {
    return 0;
  }
  const auto rang = static_cast<std::size_t>(part * static_cast<double>(triees.size() - 1));
  return triees[rang];
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto reglages = lireReglages(argc, argv);
    // Each run gets its own folder, which holds the raw reference database and the service's data
    // side by side and is removed at the end.
    const auto dossier = reglages.dossier / ("korvane-banc-" + nouvelIdentifiant());
    std::filesystem::create_directories(dossier);
    const auto contenu = contenuType();

    const double bruts = upsertsBruts(dossier / "reference", reglages.ecritures, contenu);

    Options options;
    // Port 0 lets the service pick a free port, read back through service.port().
    options.port = 0;
    options.donnees = dossier / "service";
    options.journal = false;
    options.fils = reglages.fils;
    Service service(options);
    std::jthread fil([&service] { service.servir(); });
    // The pause gives servir time to start listening before the first request.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto jeton = inscrire(service.port());

    const double viaService =
        ecrituresService(service.port(), jeton, reglages.ecritures, reglages.ecrivains, contenu);
    std::cout << std::fixed << std::setprecision(0) << "Écritures de documents ("
              << reglages.ecritures << ", " << contenu.size() / 1024 << " Kio chacune, "
              << reglages.ecrivains << " clients) :\n"
              << "  SQLite brut      : " << std::setw(8) << bruts << " /s\n"
              << "  via le service   : " << std::setw(8) << viaService << " /s\n"
              << "  rapport          : " << std::setw(8) << 100 * viaService / bruts
              << " % (objectif ≥ 50 %)\n";

    auto afficher = [&](const Sondages& sondages, const std::string& titre) {
      std::cout << "Sondeurs GET /api/documents?depuis= (" << reglages.pollers << ", un appel par "
                << reglages.intervalle << " ms pendant " << reglages.duree << " s" << titre
                << ") :\n"
                << "  requêtes         : " << sondages.latences.size() << '\n'
                << "  erreurs          : " << sondages.erreurs << " (objectif 0)\n"
                << std::setprecision(2);
      for (const auto& [nom, part] : {std::pair{"p50", 0.50}, std::pair{"p95", 0.95},
                                      std::pair{"p99", 0.99}, std::pair{"max", 1.0}}) {
        std::cout << "  latence " << nom << "      : " << std::setw(8)
                  << centile(sondages.latences, part) << " ms\n";
      }
      std::cout << std::setprecision(0);
    };
    const auto seuls = sonder(service.port(), jeton, reglages);
    afficher(seuls, "");
    Sondages avecLentes;
    int ouvertures = 0;
    {
      // The slow connections exist only in this block. They get two seconds to open and start
      // trickling before the second round of polls.
      const Lentes lentes(service.port(), reglages.lentes);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      avecLentes = sonder(service.port(), jeton, reglages);
      ouvertures = lentes.ouvertures();
    }
    afficher(avecLentes, ", avec " + std::to_string(reglages.lentes) + " connexions lentes");
    std::cout << "  connexions lentes ouvertes (reprises comprises) : " << ouvertures << '\n';
    // Only poll errors decide the exit status: 0 when there were none and 1 otherwise. Write
    // errors are only printed, and exceptions give 2.
    const auto sondages = Sondages{{}, seuls.erreurs + avecLentes.erreurs};

    service.arreter();
    fil.join();
    std::filesystem::remove_all(dossier);
    return sondages.erreurs == 0 ? 0 : 1;
  } catch (const std::exception& erreur) {
    std::cerr << "korvane_service_bench : " << erreur.what() << '\n';
    return 2;
  }
}
