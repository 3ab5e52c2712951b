#include "http/journal.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

#include "metier/temps.hpp"

namespace korvane::service {
namespace {

using Horloge = std::chrono::steady_clock;

// One request is answered from start to end by one thread of the HTTP server.
thread_local std::optional<Horloge::time_point> debutRequete;

}  // namespace

std::string cheminJournalisable(std::string_view chemin) {
  for (const std::string_view prefixe : {"/api/invitations/", "/invitation/"}) {
    if (chemin.starts_with(prefixe)) {
      const auto suite = chemin.find('/', prefixe.size());
      return std::string(prefixe) + "***" +
             std::string(suite == std::string_view::npos ? "" : chemin.substr(suite));
    }
  }
  return std::string(chemin);
}

void Journal::debut() { debutRequete = Horloge::now(); }

void Journal::ecrire(const httplib::Request& requete, const httplib::Response& reponse) {
  double duree = 0;
  if (debutRequete) {
    duree = std::chrono::duration<double, std::milli>(Horloge::now() - *debutRequete).count();
    debutRequete.reset();
  }
  const nlohmann::json ligne{
      {"date", dateIso(maintenant())},
      {"methode", requete.method},
      {"chemin", cheminJournalisable(requete.path)},
      {"statut", reponse.status},
      {"duree_ms", static_cast<double>(static_cast<long>(duree * 100)) / 100},
      {"client", requete.remote_addr}};
  const auto texte = ligne.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  const std::scoped_lock verrou(garde_);
  sortie_ << texte << std::flush;
}

}  // namespace korvane::service
