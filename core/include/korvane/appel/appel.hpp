#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvane::appel {

// The core's one door: calls the named function on a JSON input text and returns a JSON text,
// either {"ok":true,"resultat":…} or {"ok":false,"erreur":{"code":…,"message":…}}.
// Never throws; malformed input and unknown names come back as an error object, and an empty
// text means memory ran out before even an error object could be built.
std::string appeler(std::string_view fonction, std::string_view entree) noexcept;

// The door for file bytes: the named reader (detecterFormat, lireDocument, lireXlsx, lireDocx)
// on the bytes, answered as appeler answers. Never throws.
std::string appelerOctets(std::string_view fonction, std::span<const std::uint8_t> octets) noexcept;

// Names of every function the door answers, in alphabetical order.
std::string listeFonctions();

}  // namespace korvane::appel
