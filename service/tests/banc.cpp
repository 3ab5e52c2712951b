/*
 * Test bench shared by the API tests. Stockage gives each test a fresh temporary data folder and,
 * for PostgreSQL, an emptied database, then derives service Options or opens a Base from them.
 * ServiceLance runs the service on a thread until it answers its health route. Client sends HTTP
 * requests, with a bearer token when it has one, and parses JSON replies. ConnexionBrute drives a
 * raw loopback socket. ApiTest::SetUp builds a Stockage and then a ServiceLance for each backend
 * parameter.
 */
#include "banc.hpp"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "securite/secrets.hpp"
#include "stockage/postgres.hpp"
#include "stockage/sqlite.hpp"

namespace korvane::service::test {

std::string nomMoteur(Moteur moteur) { return moteur == Moteur::sqlite ? "SQLite" : "PostgreSQL"; }

// An empty variable counts as unset, just like a missing one.
std::optional<std::string> urlPostgres() {
  const char* url = std::getenv("KORVANE_TEST_POSTGRES");
  if (url == nullptr || *url == '\0') {
    return std::nullopt;
  }
  return url;
}

Stockage::Stockage(Moteur moteur)
    : moteur_(moteur),
      dossier_(std::filesystem::temp_directory_path() / ("korvane-test-" + nouvelIdentifiant())) {
  std::filesystem::create_directories(dossier_);
  if (moteur_ == Moteur::postgres) {
    // value() throws when the variable is unset; SetUp skips PostgreSQL tests before reaching this
    // point.
    PGconn* connexion = PQconnectdb(urlPostgres().value().c_str());
    PQsetNoticeProcessor(
        connexion, [](void*, const char*) {}, nullptr);
    // PostgreSQL persists between tests, so every table of the service is dropped, dependents
    // first through CASCADE, so that the service recreates them empty.
    PGresult* resultat = PQexec(
        connexion,
        "DROP TABLE IF EXISTS volumes, tentatives, documents, invitations, sessions, membres, "
        "organisations, utilisateurs CASCADE; DROP SEQUENCE IF EXISTS horodatage");
    const bool ok = PQresultStatus(resultat) == PGRES_COMMAND_OK;
    PQclear(resultat);
    PQfinish(connexion);
    if (!ok) {
      throw std::runtime_error("PostgreSQL de test injoignable");
    }
  }
}

Stockage::~Stockage() {
  std::error_code ignoree;
  std::filesystem::remove_all(dossier_, ignoree);
}

Options Stockage::options() const {
  Options options;
  // With port 0 the listening port is not fixed here; ServiceLance reads it back through port().
  options.port = 0;
  options.donnees = dossier_;
  options.journal = false;
  // fils is set to 32.
  options.fils = 32;
  if (moteur_ == Moteur::postgres) {
    options.baseDeDonnees = urlPostgres();
  }
  return options;
}

std::unique_ptr<Base> Stockage::ouvrir() const {
  // The PostgreSQL branch dereferences the URL, so it must be set whenever the engine is postgres.
  return moteur_ == Moteur::postgres ? ouvrirPostgres(*urlPostgres()) : ouvrirSqlite(dossier_);
}

ServiceLance::ServiceLance(const Options& options) : service_(options) {
  fil_ = std::thread([this] { service_.servir(); });
  httplib::Client sonde("127.0.0.1", port());
  // Probes the health route up to 200 times, 10 ms apart, so about two seconds plus request time.
  for (int essai = 0; essai < 200; ++essai) {
    if (auto reponse = sonde.Get("/api/sante"); reponse && reponse->status == 200) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The service is stopped and the thread joined before throwing, because a throwing constructor
  // skips the destructor, and destroying a joinable std::thread calls std::terminate.
  service_.arreter();
  fil_.join();
  throw std::runtime_error("le service ne répond pas");
}

ServiceLance::~ServiceLance() {
  service_.arreter();
  fil_.join();
}

Client::Client(std::uint16_t port, std::string jeton)
    : client_("127.0.0.1", port), jeton_(std::move(jeton)) {
  client_.set_read_timeout(30);
  // An empty token makes an anonymous client that sends no Authorization header.
  if (!jeton_.empty()) {
    client_.set_bearer_token_auth(jeton_);
  }
}

Reponse Client::envoyer(const std::string& methode, const std::string& chemin,
                        const std::string& corps, const std::string& typeContenu,
                        const httplib::Headers& entetes) {
  httplib::Request requete;
  requete.method = methode;
  requete.path = chemin;
  requete.headers = entetes;
  if (!jeton_.empty()) {
    // The Bearer header is set on each request built here, as well as on the client itself.
    requete.set_header("Authorization", "Bearer " + jeton_);
  }
  if (!typeContenu.empty()) {
    requete.set_header("Content-Type", typeContenu);
  }
  requete.body = corps;
  const auto resultat = client_.send(requete);
  if (!resultat) {
    throw std::runtime_error(methode + " " + chemin + " : " + httplib::to_string(resultat.error()));
  }
  Reponse reponse{resultat->status, nullptr, resultat->headers, resultat->body};
  // Parsing without exceptions marks invalid or empty bodies as discarded, so they are stored as
  // JSON null; the raw text stays in the last field.
  reponse.corps = nlohmann::json::parse(resultat->body, nullptr, false);
  if (reponse.corps.is_discarded()) {
    reponse.corps = nullptr;
  }
  return reponse;
}

Reponse Client::get(const std::string& chemin, const httplib::Headers& entetes) {
  return envoyer("GET", chemin, "", "", entetes);
}
Reponse Client::post(const std::string& chemin, const nlohmann::json& corps) {
  return envoyer("POST", chemin, corps.dump(), "application/json");
}
Reponse Client::put(const std::string& chemin, const nlohmann::json& corps) {
  return envoyer("PUT", chemin, corps.dump(), "application/json");
}
Reponse Client::supprimer(const std::string& chemin) { return envoyer("DELETE", chemin, "", ""); }

ConnexionBrute::ConnexionBrute(std::uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
    throw std::runtime_error("connexion impossible");
  }
}

ConnexionBrute::~ConnexionBrute() { close(socket_); }

bool ConnexionBrute::envoyer(std::string_view texte) {
  while (!texte.empty()) {
    // Loops over partial sends. MSG_NOSIGNAL makes a closed peer return an error instead of
    // raising SIGPIPE in the test process.
    const auto ecrits = send(socket_, texte.data(), texte.size(), MSG_NOSIGNAL);
    if (ecrits <= 0) {
      return false;
    }
    texte.remove_prefix(static_cast<std::size_t>(ecrits));
  }
  return true;
}

// Collects bytes until the deadline passes, poll times out, or the peer closes or fails; it
// returns what it has read and never throws. With delai 100 ms, bytes arriving after 150 ms are
// not included.
std::string ConnexionBrute::recevoir(std::chrono::milliseconds delai) {
  std::string recu;
  const auto fin = std::chrono::steady_clock::now() + delai;
  std::array<char, 4096> bloc{};
  while (true) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        fin - std::chrono::steady_clock::now());
    pollfd attente{socket_, POLLIN, 0};
    if (reste.count() <= 0 || poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
      return recu;
    }
    const auto lus = recv(socket_, bloc.data(), bloc.size(), 0);
    if (lus <= 0) {
      return recu;
    }
    recu.append(bloc.data(), static_cast<std::size_t>(lus));
  }
}

// Discards incoming data while waiting. It returns true once recv reports end of stream or an
// error, and false if the deadline passes while the socket is still open.
bool ConnexionBrute::fermeeDans(std::chrono::milliseconds delai) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  std::array<char, 4096> bloc{};
  while (true) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        fin - std::chrono::steady_clock::now());
    pollfd attente{socket_, POLLIN, 0};
    if (reste.count() <= 0 || poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
      return false;
    }
    if (recv(socket_, bloc.data(), bloc.size(), 0) <= 0) {
      return true;
    }
  }
}

// Registers a new user with a new company and returns a client authenticated by the token from the
// 201 reply; any other status throws with the raw body.
Client inscrire(std::uint16_t port, const std::string& email, const std::string& entreprise) {
  Client anonyme(port);
  const auto reponse =
      anonyme.post("/api/auth/inscription",
                   {{"nom", "Awa Koné"},
                    {"email", email},
                    {"motDePasse", "mot de passe sûr"},
                    {"organisation", {{"nom", entreprise}, {"pays", "CI"}, {"devise", "XOF"}}}});
  if (reponse.statut != 201) {
    throw std::runtime_error("inscription refusée : " + reponse.brut);
  }
  return Client(port, reponse.corps.at("jeton").get<std::string>());
}

// The admin invites the email, then an anonymous client accepts using the invitation's token. The
// returned client carries the new member's session token, and each refusal throws with the raw
// reply.
Client ajouterMembre(Client& admin, std::uint16_t port, const std::string& email,
                     const std::string& role) {
  const auto invitation = admin.post("/api/invitations", {{"email", email}, {"role", role}});
  if (invitation.statut != 201) {
    throw std::runtime_error("invitation refusée : " + invitation.brut);
  }
  Client anonyme(port);
  const auto acceptee = anonyme.post(
      "/api/invitations/" + invitation.corps.at("jeton").get<std::string>() + "/accepter",
      {{"nom", "Moussa Traoré"}, {"motDePasse", "un autre mot de passe"}});
  if (acceptee.statut != 201) {
    throw std::runtime_error("acceptation refusée : " + acceptee.brut);
  }
  return Client(port, acceptee.corps.at("jeton").get<std::string>());
}

}  // namespace korvane::service::test

namespace korvane::service::test {

void ApiTest::SetUp() {
  // GTEST_SKIP ends SetUp early, so PostgreSQL cases are skipped, not failed, when no database URL
  // is given.
  if (GetParam() == Moteur::postgres && !urlPostgres()) {
    GTEST_SKIP() << "KORVANE_TEST_POSTGRES n'est pas défini";
  }
  // Storage comes first because the service's options, folder and database URL come from it.
  stockage_ = std::make_unique<Stockage>(GetParam());
  service_ = std::make_unique<ServiceLance>(stockage_->options());
}

}  // namespace korvane::service::test
