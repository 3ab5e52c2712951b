/*
 * Builds the Content-Security-Policy text by splicing the service origin into a fixed list of
 * directives.
 */
#include "politique.hpp"

namespace korvane::hote {

std::string politiqueSecurite(std::string_view origineService) {
  std::string politique = "default-src 'self'; connect-src 'self' http://localhost:3000 ";
  // The origin becomes one more connect-src source, so it must contain no ';', quote or space;
  // construireContexte checks that before calling here.
  politique += origineService;
  politique +=
      "; style-src 'self' 'unsafe-inline'; font-src 'self' data:; img-src 'self' data: blob:"
      "; script-src 'self' 'wasm-unsafe-eval'";
  return politique;
}

}  // namespace korvane::hote
