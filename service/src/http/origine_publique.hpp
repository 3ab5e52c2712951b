#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::service {

// The address users reach the service at (behind a TLS proxy, the proxy's): the own origin of
// the CORS check, the cookie's `Secure` flag, the invitation links and the only Host accepted.
struct OriginePublique {
  std::string origine;   // "https://korvane.exemple" (default port left out)
  std::string autorite;  // "korvane.exemple": what the Host header must say, lower case
  bool https = false;
};

// Reads a bare origin (http or https, a host, an optional port, nothing after); throws
// std::invalid_argument with a message for the user otherwise.
OriginePublique lireOriginePublique(std::string_view texte);

// The origin of the listening address when none is configured.
OriginePublique originePubliqueDe(const std::string& hote, std::uint16_t port, bool https);

// Whether a request's Host header names the public origin (case aside, the scheme's default
// port written or not).
bool hoteAccepte(const OriginePublique& origine, std::string_view hote);

}  // namespace korvane::service
