/*
 * Parses and compares the service's public origin. lireOriginePublique checks a configured origin
 * text, and originePubliqueDe derives an origin from the listening address. Both end in
 * construire, which drops the scheme's default port, so `autorite` has one form for hoteAccepte to
 * compare Host headers against.
 */
#include "http/origine_publique.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace korvane::service {
namespace {

std::string minuscules(std::string_view texte) {
  std::string resultat(texte);
  // Each char is passed as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(resultat.begin(), resultat.end(), resultat.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return resultat;
}

bool caractereDHote(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '[' ||
         c == ']' || c == ':';
}

std::string_view portParDefaut(bool https) { return https ? "443" : "80"; }

OriginePublique construire(std::string_view hote, std::string_view port, bool https) {
  std::string autorite(hote);
  if (!port.empty() && port != portParDefaut(https)) {
    autorite += ':';
    autorite += port;
  }
  return {std::string(https ? "https://" : "http://") + autorite, autorite, https};
}

}  // namespace

OriginePublique lireOriginePublique(std::string_view texte) {
  const auto refus = [&] {
    return std::invalid_argument(
        "--origine-publique attend une origine comme "
        "https://korvane.exemple, reçu « " +
        std::string(texte) + " »");
  };
  const auto minuscule = minuscules(texte);
  std::string_view reste = minuscule;
  bool https = false;
  if (reste.starts_with("https://")) {
    https = true;
    reste.remove_prefix(8);
  } else if (reste.starts_with("http://")) {
    reste.remove_prefix(7);
  } else {
    throw refus();
  }
  // The host ends at the last ':' outside an IPv6 literal's brackets.
  const auto crochet = reste.rfind(']');
  const auto deuxPoints = reste.rfind(':');
  // Example: in "[::1]:8443" the last ':' follows the last ']', so the port is "8443". In "[::1]"
  // the last ':' lies inside the brackets, so there is no port.
  const bool avecPort = deuxPoints != std::string_view::npos &&
                        (crochet == std::string_view::npos || deuxPoints > crochet);
  const auto hote = avecPort ? reste.substr(0, deuxPoints) : reste;
  const auto port = avecPort ? reste.substr(deuxPoints + 1) : std::string_view();
  unsigned numero = 0;
  const auto [fin, erreur] = std::from_chars(port.data(), port.data() + port.size(), numero);
  // The host character set has no '/', '?', '#' or '@', so anything after the authority is
  // refused. A ':' in the host is allowed only in a bracketed literal. A port must be all digits,
  // from 1 to 65535, so "x:", "x:0" and "x:80a" are refused.
  if (hote.empty() || !std::all_of(hote.begin(), hote.end(), caractereDHote) ||
      (hote.find(':') != std::string_view::npos && !hote.starts_with('[')) ||
      (avecPort && (port.empty() || erreur != std::errc{} || fin != port.data() + port.size() ||
                    numero == 0 || numero > 65535))) {
    throw refus();
  }
  return construire(hote, port, https);
}

OriginePublique originePubliqueDe(const std::string& hote, std::uint16_t port, bool https) {
  // A host containing ':' is taken as an IPv6 address and bracketed as written, without lowering
  // its case.
  const auto nom = hote.find(':') == std::string::npos ? minuscules(hote) : "[" + hote + "]";
  return construire(nom, std::to_string(port), https);
}

bool hoteAccepte(const OriginePublique& origine, std::string_view hote) {
  const auto recu = minuscules(hote);
  if (recu == origine.autorite) {
    return true;
  }
  // "korvane.exemple:443" names https://korvane.exemple too.
  const auto defaut = std::string(":") + std::string(portParDefaut(origine.https));
  // Example: for https with autorite "korvane.exemple", Host "Korvane.Exemple:443" is lowered, is
  // 4 characters longer, starts with the authority and ends with ":443", so it is accepted.
  return recu.size() == origine.autorite.size() + defaut.size() &&
         recu.starts_with(origine.autorite) && recu.ends_with(defaut);
}

}  // namespace korvane::service
