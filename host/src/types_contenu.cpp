/*
 * Chooses a MIME type for an embedded file. A .svg path is checked first, then the file's leading
 * bytes against known signatures, then the path's extension, and text/html is the default.
 */
#include "types_contenu.hpp"

#include <array>
#include <utility>

namespace korvane::hote {
namespace {

using namespace std::string_view_literals;

// Leading bytes of the binary kinds the interface embeds. A fixed table rather than the system's
// magic database keeps the answer the same on every machine.
constexpr std::array signatures{
    std::pair{"\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    std::pair{"\0\0\1\0"sv, "image/vnd.microsoft.icon"sv},
    std::pair{"wOF2"sv, "font/woff2"sv},
    std::pair{"wOFF"sv, "font/woff"sv},
    std::pair{"\0\1\0\0\0"sv, "font/ttf"sv},
    std::pair{"OTTO"sv, "font/otf"sv},
    std::pair{"\0asm"sv, "application/wasm"sv},
};

constexpr std::array extensions{
    std::pair{".html"sv, "text/html"sv},
    std::pair{".js"sv, "text/javascript"sv},
    std::pair{".mjs"sv, "text/javascript"sv},
    std::pair{".css"sv, "text/css"sv},
    std::pair{".ico"sv, "image/vnd.microsoft.icon"sv},
    std::pair{".json"sv, "application/json"sv},
    std::pair{".bin"sv, "application/octet-stream"sv},
};

// Returns the suffix from the last dot, unless a slash comes after it. "/app.js" gives ".js",
// "/v1.2/page" gives nothing, and "/.env" gives ".env", which no row knows.
std::string_view extension(std::string_view chemin) noexcept {
  const auto point = chemin.rfind('.');
  const auto barre = chemin.rfind('/');
  if (point == std::string_view::npos || (barre != std::string_view::npos && barre > point)) {
    return {};
  }
  return chemin.substr(point);
}

}  // namespace

std::string_view typeContenu(std::string_view cheminDemande, std::string_view octets) noexcept {
  // An SVG has no entry among the signatures, so its name alone decides.
  if (cheminDemande.ends_with(".svg")) {
    return "image/svg+xml";
  }
  // Bytes take precedence over the name, so a .bin file whose content matches a signature gets
  // that signature's type.
  for (const auto& [debut, type] : signatures) {
    if (octets.starts_with(debut)) {
      return type;
    }
  }
  const std::string_view suffixe = extension(cheminDemande);
  for (const auto& [connue, type] : extensions) {
    if (suffixe == connue) {
      return type;
    }
  }
  // A .png file whose bytes lack its signature also ends up here, because .png is not in the
  // extension table.
  return "text/html";
}

}  // namespace korvane::hote
