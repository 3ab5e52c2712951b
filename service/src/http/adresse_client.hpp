#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane::service {

// The client's address. Only when the peer is a trusted proxy is `X-Forwarded-For` believed:
// its last address that is not itself a trusted proxy (what the client wrote stands before what
// the proxies appended). Otherwise, or when that address is malformed, the peer's.
std::string adresseClient(const std::string& pair, std::string_view transmis,
                          const std::vector<std::string>& proxysDeConfiance);

}  // namespace korvane::service
