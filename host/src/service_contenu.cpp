/*
 * Maps a requested path to an embedded file and builds its response. servirChemin decodes the path
 * with decoderPourcent and tries a fixed list of candidate keys against the table. It decompresses
 * the first entry found, then sets the content type and, for an HTML candidate, the policy.
 */
#include "service_contenu.hpp"

#include <array>

#include "types_contenu.hpp"

namespace korvane::hote {
namespace {

int valeurHexadecimale(char c) noexcept {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::string decoderPourcent(std::string_view texte) {
  std::string decode;
  decode.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // An escape needs two more characters after the "%". "%2F" becomes "/", "%zz" stays "%zz", and
    // a trailing "%4" is copied as it stands.
    if (texte[i] == '%' && i + 2 < texte.size()) {
      const int fort = valeurHexadecimale(texte[i + 1]);
      const int faible = valeurHexadecimale(texte[i + 2]);
      if (fort >= 0 && faible >= 0) {
        decode.push_back(static_cast<char>(fort * 16 + faible));
        i += 2;
        continue;
      }
    }
    decode.push_back(texte[i]);
  }
  return decode;
}

std::optional<ReponseContenu> servirChemin(TableContenu table, std::string_view cheminDemande,
                                           std::string_view politique) {
  // One trailing slash is dropped. "/docs/" tries "/docs", "/docs.html", "/docs/index.html", then
  // "/index.html". "/" becomes the empty path, which is served as the start page.
  if (cheminDemande.ends_with('/')) {
    cheminDemande.remove_suffix(1);
  }
  const std::string chemin = decoderPourcent(cheminDemande);
  const std::string cle = chemin.empty()            ? "/index.html"
                          : chemin.starts_with('/') ? chemin
                                                    : "/" + chemin;
  const std::array candidats{cle, cle + ".html", cle + "/index.html", std::string("/index.html")};
  for (const std::string& candidat : candidats) {
    const EntreeContenu* entree = trouverEntree(table, candidat);
    if (entree == nullptr) {
      continue;
    }
    ReponseContenu reponse{
        .corps = decompresser(*entree), .typeContenu = {}, .politiqueSecurite = {}};
    // The type comes from the requested path, not from the candidate. A route served the start
    // page therefore gets text/html, because its path has no known extension.
    reponse.typeContenu = typeContenu(chemin, reponse.corps);
    // Only a candidate ending in .html gets the policy, and that includes the start-page fallback.
    if (candidat.ends_with(".html")) {
      reponse.politiqueSecurite = std::string(politique);
    }
    return reponse;
  }
  return std::nullopt;
}

}  // namespace korvane::hote
