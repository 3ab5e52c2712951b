/*
 * Turns the command-line words into an Options value for the service, or into the two paths of the
 * backup command. lireOptions reads the words in pairs, flag then value, and any flag left out
 * keeps its default from Options. Numbers go through lireEntier and --listen through lireAdresse.
 * After all pairs are read, the combined checks run: a data folder is required, the TLS
 * certificate and key come together, and counts and durations must be at least 1. Every refusal is
 * a std::invalid_argument with a message for the user.
 */
#include "options.hpp"

#include <charconv>
#include <stdexcept>

namespace korvane::service {
namespace {

template <class Entier>
Entier lireEntier(const std::string& texte, Entier maximum, const std::string& quoi) {
  Entier valeur{};
  const char* fin = texte.data() + texte.size();
  const auto [reste, erreur] = std::from_chars(texte.data(), fin, valeur);
  if (texte.empty() || erreur != std::errc{} || reste != fin || valeur < Entier{} ||
      valeur > maximum) {
    throw std::invalid_argument(quoi + " invalide : « " + texte + " »");
  }
  return valeur;
}

void lireAdresse(const std::string& adresse, Options& options) {
  // The last colon splits host from port, so "::1:8080" gives host "::1" and port 8080. A colon in
  // first place (empty host) is refused, an empty port fails in lireEntier, and port 0 passes.
  const auto deuxPoints = adresse.rfind(':');
  if (deuxPoints == std::string::npos || deuxPoints == 0) {
    throw std::invalid_argument("--listen attend HOTE:PORT, reçu « " + adresse + " »");
  }
  options.hote = adresse.substr(0, deuxPoints);
  options.port = static_cast<std::uint16_t>(
      lireEntier<unsigned>(adresse.substr(deuxPoints + 1), 65535, "port"));
}

}  // namespace

Options lireOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& nom = arguments[i];
    // Every flag takes exactly one value, so a last word with nothing after it is refused here
    // before its name is looked at, even if it is no known flag.
    if (i + 1 >= arguments.size()) {
      throw std::invalid_argument("valeur manquante après " + nom);
    }
    const std::string& valeur = arguments[++i];
    if (nom == "--listen") {
      lireAdresse(valeur, options);
    } else if (nom == "--data") {
      options.donnees = valeur;
    } else if (nom == "--database") {
      if (!valeur.starts_with("postgresql://") && !valeur.starts_with("postgres://")) {
        throw std::invalid_argument("--database attend une adresse postgresql://…");
      }
      options.baseDeDonnees = valeur;
    } else if (nom == "--interface") {
      options.interface = valeur;
    } else if (nom == "--origine") {
      // Appended after the default origin, which therefore stays allowed. --proxy-de-confiance
      // also adds up, while any other repeated flag keeps its last value.
      options.origines.push_back(valeur);
    } else if (nom == "--origine-publique") {
      options.originePublique = lireOriginePublique(valeur);
    } else if (nom == "--tls-cert") {
      options.certificatTls = valeur;
    } else if (nom == "--tls-key") {
      options.cleTls = valeur;
    } else if (nom == "--fils") {
      options.fils = lireEntier<std::size_t>(valeur, 4096, "nombre de fils");
    } else if (nom == "--connexions-max") {
      options.connexionsMax = lireEntier<std::size_t>(valeur, 1000000, "nombre de connexions");
    } else if (nom == "--delai-entetes") {
      options.delaiEntetes = lireEntier<std::size_t>(valeur, 3600, "délai des en-têtes");
    } else if (nom == "--proxy-de-confiance") {
      options.proxysDeConfiance.push_back(valeur);
    } else if (nom == "--tentatives-compte") {
      options.tentativesParCompte =
          lireEntier<std::int64_t>(valeur, 1000000, "nombre de tentatives");
    } else if (nom == "--tentatives-client") {
      options.tentativesParClient =
          lireEntier<std::int64_t>(valeur, 1000000, "nombre de tentatives");
    } else if (nom == "--fenetre-tentatives") {
      options.fenetreTentatives = lireEntier<std::int64_t>(valeur, 86400, "fenêtre des tentatives");
    } else if (nom == "--session-duree") {
      options.sessions.totale =
          lireEntier<std::int64_t>(valeur, 366LL * 24 * 3600, "durée de session");
    } else if (nom == "--session-inactivite") {
      options.sessions.inactiviteNavigateur =
          lireEntier<std::int64_t>(valeur, 366LL * 24 * 3600, "inactivité de session");
    } else if (nom == "--session-inactivite-jeton") {
      options.sessions.inactiviteJeton =
          lireEntier<std::int64_t>(valeur, 366LL * 24 * 3600, "inactivité de session");
    } else if (nom == "--documents-par-page") {
      options.documentsParPage = lireEntier<std::size_t>(valeur, 100000, "documents par page");
    } else if (nom == "--taille-document-kio") {
      // The value is in KiB and capped at 2^20 before the shift by 10: "--taille-document-kio 16"
      // gives 16384 bytes, and the largest value accepted gives 1 GiB.
      options.tailleDocument = lireEntier<std::size_t>(valeur, 1U << 20U, "taille de document")
                               << 10U;
    } else if (nom == "--quota-organisation-kio") {
      // Same KiB conversion with a cap of 2^40 KiB, so at most 2^50 bytes, which fits the signed
      // 64-bit field.
      options.quotaOrganisation = lireEntier<std::int64_t>(valeur, std::int64_t{1} << 40U, "quota")
                                  << 10U;
    } else {
      throw std::invalid_argument("option inconnue : " + nom);
    }
  }
  if (options.donnees.empty()) {
    throw std::invalid_argument("--data DOSSIER est obligatoire");
  }
  if (options.certificatTls.has_value() != options.cleTls.has_value()) {
    throw std::invalid_argument("--tls-cert et --tls-key vont ensemble");
  }
  // Zero is within lireEntier's range, so it is refused here for each of these. The port is not
  // listed because 0 asks for any free port.
  if (options.fils == 0 || options.connexionsMax == 0 || options.delaiEntetes == 0 ||
      options.tentativesParCompte == 0 || options.tentativesParClient == 0 ||
      options.fenetreTentatives == 0 || options.tailleDocument == 0 ||
      options.sessions.totale == 0 || options.sessions.inactiviteNavigateur == 0 ||
      options.sessions.inactiviteJeton == 0 || options.documentsParPage == 0 ||
      options.quotaOrganisation == 0) {
    throw std::invalid_argument(
        "--fils, --connexions-max, --delai-entetes, --tentatives-compte, --tentatives-client et "
        "--fenetre-tentatives, --taille-document-kio, --quota-organisation-kio et --session-… "
        "attendent au moins 1");
  }
  return options;
}

OptionsSauvegarde lireOptionsSauvegarde(const std::vector<std::string>& arguments) {
  // Only `--data DIR FILE` in exactly that order is accepted; any other count or first word is
  // refused.
  if (arguments.size() != 3 || arguments[0] != "--data") {
    throw std::invalid_argument("sauvegarde attend --data DOSSIER FICHIER");
  }
  return {arguments[1], arguments[2]};
}

}  // namespace korvane::service
