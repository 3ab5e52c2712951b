#pragma once

#include <string_view>

namespace korvane::hote {

// What the desktop application is called and how the platform knows it; fixed at build time.
struct Identite {
  std::string_view nom;  // product name, also the window title
  std::string_view version;
  std::string_view identifiant;  // application id, also the secret store's service
  std::string_view description;
  std::string_view paquet;
};

inline constexpr Identite identite{
    .nom = "KORVANE",
    .version = KORVANE_VERSION,
    .identifiant = "net.korvane.desktop",
    .description = "KORVANE, application desktop",
    .paquet = "korvane-desktop",
};

// The page's own origin: every embedded file is served under it through the custom scheme.
inline constexpr std::string_view schemaApplication = "korvane";
inline constexpr std::string_view origineApplication = "korvane://app";
inline constexpr std::string_view pageDemarrage = "korvane://app/index.html";

// Whether an address belongs to the application's own origin (and not merely starts like it).
[[nodiscard]] bool estAdresseApplication(std::string_view adresse) noexcept;

// Whether the web view may go to an address: the application's own pages, the blob: objects it
// made (downloads) and empty frames. Everything else stays out of the window.
[[nodiscard]] bool navigationAutorisee(std::string_view adresse) noexcept;

}  // namespace korvane::hote
