#include "options.hpp"

#include <charconv>
#include <stdexcept>

namespace korvane::service {
namespace {

void lireAdresse(const std::string& adresse, Options& options) {
  const auto deuxPoints = adresse.rfind(':');
  if (deuxPoints == std::string::npos || deuxPoints == 0) {
    throw std::invalid_argument("--listen attend HOTE:PORT, reçu « " + adresse + " »");
  }
  unsigned port = 0;
  const char* debut = adresse.data() + deuxPoints + 1;
  const char* fin = adresse.data() + adresse.size();
  const auto [reste, erreur] = std::from_chars(debut, fin, port);
  if (erreur != std::errc{} || reste != fin || port > 65535) {
    throw std::invalid_argument("port invalide dans « " + adresse + " »");
  }
  options.hote = adresse.substr(0, deuxPoints);
  options.port = static_cast<std::uint16_t>(port);
}

}  // namespace

Options lireOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& nom = arguments[i];
    if (i + 1 >= arguments.size()) {
      throw std::invalid_argument("valeur manquante après " + nom);
    }
    const std::string& valeur = arguments[++i];
    if (nom == "--listen") {
      lireAdresse(valeur, options);
    } else if (nom == "--data") {
      options.donnees = valeur;
    } else if (nom == "--interface") {
      options.interface = valeur;
    } else {
      throw std::invalid_argument("option inconnue : " + nom);
    }
  }
  if (options.donnees.empty()) {
    throw std::invalid_argument("--data DOSSIER est obligatoire");
  }
  return options;
}

}  // namespace korvane::service
