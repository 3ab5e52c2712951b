#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "http/origine_publique.hpp"
#include "metier/sessions.hpp"

namespace korvane::service {

struct Options {
  std::string hote = "127.0.0.1";
  std::uint16_t port = 8080;  // 0: any free port
  std::filesystem::path donnees;
  std::optional<std::string> baseDeDonnees;  // postgresql://… ; SQLite under `donnees` otherwise
  std::optional<std::filesystem::path> interface;
  // Origins allowed to call the API with credentials from another origin (the desktop host's
  // page is served from its own scheme).
  std::vector<std::string> origines{"korvane://app"};
  // Where users reach the service ("https://korvane.exemple" behind a TLS proxy); the listening
  // address when absent.
  std::optional<OriginePublique> originePublique;
  std::optional<std::filesystem::path> certificatTls;
  std::optional<std::filesystem::path> cleTls;
  std::size_t fils = 16;             // workers answering requests (database, password hashes)
  std::size_t connexionsMax = 4096;  // open connections; beyond, 503 and closed
  std::size_t delaiEntetes = 10;     // seconds for a request's headers (idle time included)
  // Peers whose `X-Forwarded-For` names the client (a reverse proxy); nobody else's is believed.
  std::vector<std::string> proxysDeConfiance;
  std::int64_t tentativesParCompte = 5;   // sign-ins per e-mail address and window
  std::int64_t tentativesParClient = 20;  // sign-ins, registrations, acceptances per client
  std::int64_t fenetreTentatives = 900;   // seconds
  DureesSession sessions;
  std::size_t documentsParPage = 500;  // documents in one answer of GET /api/documents
  std::size_t tailleDocument = std::size_t{16} << 20U;      // bytes of one document's JSON
  std::int64_t quotaOrganisation = std::int64_t{1} << 30U;  // bytes of a company's documents
  bool journal = true;  // one line per request on standard output
};

// Reads the command line (without the program name); throws std::invalid_argument with a
// message for the user on an unknown flag, a missing value or a malformed address.
Options lireOptions(const std::vector<std::string>& arguments);

// `sauvegarde --data DIR FILE`: the data folder to copy and the copy's file.
struct OptionsSauvegarde {
  std::filesystem::path donnees;
  std::filesystem::path fichier;
};

// Reads the arguments following `sauvegarde`; throws std::invalid_argument like lireOptions.
OptionsSauvegarde lireOptionsSauvegarde(const std::vector<std::string>& arguments);

}  // namespace korvane::service
