/*
 * Keeps routes in the order they were declared and returns the first whose method and segments all
 * match. A segment starting with ':' matches any non-empty segment, and its text becomes a
 * capture. Patterns and request paths are split the same way by decouper.
 */
#include "http/routeur.hpp"

namespace korvane::service {
namespace {

std::vector<std::string> decouper(std::string_view chemin) {
  std::vector<std::string> segments;
  // Only one leading '/' is skipped.
  std::size_t debut = chemin.starts_with('/') ? 1 : 0;
  // A trailing '/' yields an empty last segment. For example, "/api/membres/" gives
  // ["api","membres",""], and "/" gives [""].
  while (debut <= chemin.size()) {
    const auto fin = std::min(chemin.find('/', debut), chemin.size());
    segments.emplace_back(chemin.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return segments;
}

}  // namespace

void Routeur::ajouter(std::string methode, std::string_view modele, Politique politique,
                      Traitement traitement) {
  routes_.push_back(
      {std::move(methode), decouper(modele), std::move(politique), std::move(traitement)});
}

const Route* Routeur::trouver(std::string_view methode, std::string_view chemin,
                              std::vector<std::string>& captures) const {
  const auto segments = decouper(chemin);
  // HEAD is looked up as GET.
  const std::string_view cherchee = methode == "HEAD" ? "GET" : methode;
  for (const auto& route : routes_) {
    if (route.methode != cherchee || route.segments.size() != segments.size()) {
      continue;
    }
    std::vector<std::string> trouvees;
    bool egal = true;
    for (std::size_t i = 0; egal && i < segments.size(); ++i) {
      if (route.segments[i].starts_with(':')) {
        // An empty segment never fills a capture, so "/api/membres/" does not match
        // "/api/membres/:id".
        egal = !segments[i].empty();
        trouvees.push_back(segments[i]);
      } else {
        egal = route.segments[i] == segments[i];
      }
    }
    if (egal) {
      // Captures are appended only on a full match; those of a failed candidate are dropped with
      // trouvees.
      captures.insert(captures.end(), trouvees.begin(), trouvees.end());
      return &route;
    }
  }
  return nullptr;
}

}  // namespace korvane::service
