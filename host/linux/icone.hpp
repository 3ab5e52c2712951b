#pragma once

#include <string_view>

namespace korvane::hote::linux {

// The application's icon as SVG text, embedded at build time.
std::string_view iconeSvg() noexcept;

// Gives every window the application's icon at the usual sizes; without an SVG loader for
// GdkPixbuf the windows simply keep the platform's default icon.
void poserIcone();

}  // namespace korvane::hote::linux
