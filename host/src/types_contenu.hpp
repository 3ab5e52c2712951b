#pragma once

#include <string_view>

namespace korvane::hote {

// The content type of an embedded file: "image/svg+xml" for a path ending in ".svg", else from
// the file's leading bytes when they identify it, else from the requested path's extension
// ("text/html" for an unknown one, which is what an interface route gets). Never throws.
std::string_view typeContenu(std::string_view cheminDemande, std::string_view octets) noexcept;

}  // namespace korvane::hote
