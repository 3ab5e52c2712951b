/*
 * Formats one JSON log line per request and writes it under a lock shared by all callers of the
 * same Journal.
 */
#include "http/journal.hpp"

#include <nlohmann/json.hpp>

#include "metier/temps.hpp"

namespace korvane::service {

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

void Journal::ecrire(const Requete& requete, const Reponse& reponse,
                     std::chrono::steady_clock::duration duree) {
  const double millisecondes = std::chrono::duration<double, std::milli>(duree).count();
  const nlohmann::json ligne{
      {"date", dateIso(maintenant())},
      {"methode", requete.methode},
      {"chemin", cheminJournalisable(requete.chemin)},
      {"statut", reponse.statut},
      {"duree_ms", static_cast<double>(static_cast<long>(millisecondes * 100)) / 100},
      {"client", requete.client}};
  // With the replace handler, invalid UTF-8 in the method, path or client becomes replacement
  // characters instead of an exception.
  const auto texte = ligne.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // The line is formatted before the lock is taken; the lock only serialises the write, so lines
  // never interleave.
  const std::scoped_lock verrou(garde_);
  sortie_ << texte << std::flush;
}

}  // namespace korvane::service
