#pragma once

#include <filesystem>
#include <string_view>

#include "http/requete.hpp"

namespace korvane::service {

// Answers a GET of the built interface from `dossier`: the file at the decoded path, or the start
// page `index.html` for any path that is not a file (the interface's own routes). False when
// there is no start page either.
bool servirInterface(const std::filesystem::path& dossier, std::string_view chemin,
                     Reponse& reponse);

}  // namespace korvane::service
