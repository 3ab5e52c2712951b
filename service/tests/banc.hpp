#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "options.hpp"
#include "serveur.hpp"
#include "stockage/base.hpp"

namespace korvane::service::test {

// The backends the API tests run against: SQLite always, PostgreSQL when
// KORVANE_TEST_POSTGRES holds a postgresql:// URL.
enum class Moteur { sqlite, postgres };
std::string nomMoteur(Moteur moteur);
std::optional<std::string> urlPostgres();

// A storage left empty for one test: a fresh folder, or the PostgreSQL database emptied.
class Stockage {
 public:
  explicit Stockage(Moteur moteur);
  Stockage(const Stockage&) = delete;
  Stockage& operator=(const Stockage&) = delete;
  Stockage(Stockage&&) = delete;
  Stockage& operator=(Stockage&&) = delete;
  ~Stockage();

  [[nodiscard]] Options options() const;
  // A direct connection to the same storage, for what the API cannot do (ageing an invitation).
  [[nodiscard]] std::unique_ptr<Base> ouvrir() const;
  [[nodiscard]] const std::filesystem::path& dossier() const { return dossier_; }

 private:
  Moteur moteur_;
  std::filesystem::path dossier_;
};

// A real service on a free loopback port, answering from its own thread.
class ServiceLance {
 public:
  explicit ServiceLance(const Options& options);
  ServiceLance(const ServiceLance&) = delete;
  ServiceLance& operator=(const ServiceLance&) = delete;
  ServiceLance(ServiceLance&&) = delete;
  ServiceLance& operator=(ServiceLance&&) = delete;
  ~ServiceLance();

  [[nodiscard]] std::uint16_t port() const { return service_.port(); }

 private:
  Service service_;
  std::thread fil_;
};

struct Reponse {
  int statut = 0;
  nlohmann::json corps;  // null when the body is empty or not JSON
  httplib::Headers entetes;
  std::string brut;
};

// A client of the API with an optional bearer token.
class Client {
 public:
  explicit Client(std::uint16_t port, std::string jeton = {});

  Reponse get(const std::string& chemin, const httplib::Headers& entetes = {});
  Reponse post(const std::string& chemin, const nlohmann::json& corps = nlohmann::json::object());
  Reponse put(const std::string& chemin, const nlohmann::json& corps);
  Reponse supprimer(const std::string& chemin);
  // Any request with a raw body and content type.
  Reponse envoyer(const std::string& methode, const std::string& chemin, const std::string& corps,
                  const std::string& typeContenu, const httplib::Headers& entetes = {});

  [[nodiscard]] const std::string& jeton() const { return jeton_; }

 private:
  httplib::Client client_;
  std::string jeton_;
};

// A raw TCP connection to the service, for what an HTTP client library would not send.
class ConnexionBrute {
 public:
  explicit ConnexionBrute(std::uint16_t port);
  ConnexionBrute(const ConnexionBrute&) = delete;
  ConnexionBrute& operator=(const ConnexionBrute&) = delete;
  ConnexionBrute(ConnexionBrute&&) = delete;
  ConnexionBrute& operator=(ConnexionBrute&&) = delete;
  ~ConnexionBrute();

  // False when the service closed the connection.
  bool envoyer(std::string_view texte);
  // What arrives within `delai`, until the service closes the connection or `delai` ends.
  std::string recevoir(std::chrono::milliseconds delai);
  // Whether the service closed the connection within `delai` (what it sent is dropped).
  bool fermeeDans(std::chrono::milliseconds delai);

 private:
  int socket_ = -1;
};

// Registers a user with their own company and returns a client signed in as them.
Client inscrire(std::uint16_t port, const std::string& email,
                const std::string& entreprise = "Bâtir SARL");

// Invites `email` with `role` into the admin's company and accepts it with a new account;
// returns a client signed in as the new member.
Client ajouterMembre(Client& admin, std::uint16_t port, const std::string& email,
                     const std::string& role);

}  // namespace korvane::service::test

#include <gtest/gtest.h>

namespace korvane::service::test {

// Base of the API tests: one empty storage and one running service per test, for each backend.
class ApiTest : public ::testing::TestWithParam<Moteur> {
 protected:
  void SetUp() override;

  [[nodiscard]] std::uint16_t port() const { return service_->port(); }
  [[nodiscard]] const Stockage& stockage() const { return *stockage_; }

 private:
  std::unique_ptr<Stockage> stockage_;
  std::unique_ptr<ServiceLance> service_;
};

inline auto moteurs() { return ::testing::Values(Moteur::sqlite, Moteur::postgres); }
inline std::string nomDuMoteur(const ::testing::TestParamInfo<Moteur>& info) {
  return nomMoteur(info.param);
}

}  // namespace korvane::service::test
