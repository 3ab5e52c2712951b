/*
 * Gives the current time in Unix seconds and formats seconds as UTC ISO 8601 text for JSON output.
 */
#include "metier/temps.hpp"

#include <array>
#include <chrono>
#include <ctime>

namespace korvane::service {

std::int64_t maintenant() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string dateIso(std::int64_t secondes) {
  const auto temps = static_cast<std::time_t>(secondes);
  std::tm decompose{};
  // gmtime_r fills the caller's own tm, so concurrent calls share no static buffer.
  gmtime_r(&temps, &decompose);
  std::array<char, 32> texte{};
  const auto longueur = std::strftime(texte.data(), texte.size(), "%Y-%m-%dT%H:%M:%SZ", &decompose);
  return {texte.data(), longueur};
}

}  // namespace korvane::service
