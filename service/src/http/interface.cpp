/*
 * Serves the built interface's files from a folder and falls back to its start page.
 * servirInterface checks the decoded path, lire loads a regular file whole into the answer, and
 * typeDe picks its content type from the extension.
 */
#include "http/interface.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace korvane::service {
namespace {

std::string_view typeDe(const std::filesystem::path& fichier) {
  // The extension must match exactly, case included: "logo.PNG" is served as
  // application/octet-stream.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 16> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
      {".map", "application/json"},
      {".webmanifest", "application/manifest+json"},
  }};
  const auto extension = fichier.extension().string();
  for (const auto& [suffixe, type] : types) {
    if (extension == suffixe) {
      return type;
    }
  }
  return "application/octet-stream";
}

bool lire(const std::filesystem::path& fichier, Reponse& reponse) {
  std::error_code erreur;
  // With the error_code overload, a missing or unreadable path gives false instead of an
  // exception. Directories are refused too.
  if (!std::filesystem::is_regular_file(fichier, erreur)) {
    return false;
  }
  std::ifstream flux(fichier, std::ios::binary);
  if (!flux) {
    return false;
  }
  reponse.statut = 200;
  reponse.corps.assign(std::istreambuf_iterator<char>(flux), {});
  reponse.type = typeDe(fichier);
  return true;
}

}  // namespace

bool servirInterface(const std::filesystem::path& dossier, std::string_view chemin,
                     Reponse& reponse) {
  // Only plain names: no way out of the folder, no hidden file.
  bool sur = chemin.starts_with('/') && chemin.find('\0') == std::string_view::npos &&
             chemin.find('\\') == std::string_view::npos;
  // Every segment after the leading '/' is checked. "/assets/.env" and "/a/../b" each have a
  // segment starting with '.', so no file is looked up and the start page is served. Empty
  // segments, as in "//", pass.
  for (std::size_t debut = 1; sur && debut < chemin.size();) {
    const auto fin = std::min(chemin.find('/', debut), chemin.size());
    sur = !chemin.substr(debut, fin - debut).starts_with('.');
    debut = fin + 1;
  }
  // "/" alone names no file and goes straight to the start page.
  if (sur && chemin.size() > 1 && lire(dossier / chemin.substr(1), reponse)) {
    return true;
  }
  return lire(dossier / "index.html", reponse);
}

}  // namespace korvane::service
