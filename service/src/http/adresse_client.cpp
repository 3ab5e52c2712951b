/*
 * Resolves the client address from the peer and the X-Forwarded-For value. An untrusted peer is
 * returned as it is. Otherwise the list is walked from its right end, trusted proxies are skipped,
 * and the first other entry is parsed and returned in normalised form.
 */
#include "http/adresse_client.hpp"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

namespace korvane::service {
namespace {

bool deConfiance(std::string_view adresse, const std::vector<std::string>& proxys) {
  return std::find(proxys.begin(), proxys.end(), adresse) != proxys.end();
}

std::string_view sansEspaces(std::string_view texte) {
  const auto debut = texte.find_first_not_of(" \t");
  if (debut == std::string_view::npos) {
    return {};
  }
  return texte.substr(debut, texte.find_last_not_of(" \t") - debut + 1);
}

}  // namespace

std::string adresseClient(const std::string& pair, std::string_view transmis,
                          const std::vector<std::string>& proxysDeConfiance) {
  if (!deConfiance(pair, proxysDeConfiance)) {
    return pair;
  }
  while (!transmis.empty()) {
    const auto virgule = transmis.rfind(',');
    const auto adresse =
        sansEspaces(virgule == std::string_view::npos ? transmis : transmis.substr(virgule + 1));
    transmis = virgule == std::string_view::npos ? std::string_view() : transmis.substr(0, virgule);
    if (deConfiance(adresse, proxysDeConfiance)) {
      continue;
    }
    boost::system::error_code erreur;
    const auto lue = boost::asio::ip::make_address(adresse, erreur);
    return erreur ? pair : lue.to_string();
  }
  return pair;
}

}  // namespace korvane::service
