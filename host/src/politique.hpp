#pragma once

#include <string>
#include <string_view>

namespace korvane::hote {

// The Content-Security-Policy sent with every embedded HTML page: everything from the page's own
// origin, network calls only to the service (and a local development server), inline styles,
// data: fonts and images, and WebAssembly compilation for the core's module. Never throws except
// std::bad_alloc.
std::string politiqueSecurite(std::string_view origineService);

}  // namespace korvane::hote
