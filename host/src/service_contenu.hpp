#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contenu.hpp"

namespace korvane::hote {

// What the custom scheme answers for one path.
struct ReponseContenu {
  std::string corps;
  std::string_view typeContenu;
  // The Content-Security-Policy header's value, sent with HTML pages only.
  std::optional<std::string> politiqueSecurite;
};

// Decodes %XX escapes; a "%" not followed by two hexadecimal digits is kept as it stands.
// Never throws except std::bad_alloc.
std::string decoderPourcent(std::string_view texte);

// Serves a requested path: the file itself, else with ".html", else its "/index.html", else the
// start page, so that reloading on an interface route gets the start page. Returns nullopt only
// when not even "/index.html" exists. Throws std::runtime_error when the entry is unreadable.
std::optional<ReponseContenu> servirChemin(TableContenu table, std::string_view cheminDemande,
                                           std::string_view politique);

}  // namespace korvane::hote
