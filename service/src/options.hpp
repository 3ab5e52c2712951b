#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane::service {

struct Options {
  std::string hote = "127.0.0.1";
  std::uint16_t port = 8080;
  std::filesystem::path donnees;
  std::optional<std::filesystem::path> interface;
};

// Reads the command line (without the program name); throws std::invalid_argument with a
// message for the user on an unknown flag, a missing value or a malformed address.
Options lireOptions(const std::vector<std::string>& arguments);

}  // namespace korvane::service
