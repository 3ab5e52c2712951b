// The C calling convention of the WebAssembly module: UTF-8 texts in, a UTF-8 text out that the
// caller frees with korvane_liberer.
#include <cstdlib>
#include <cstring>
#include <string>

#include "korvane/appel/appel.hpp"

extern "C" {

char* korvane_appeler(const char* fonction, const char* entree) {
  const std::string sortie = korvane::appel::appeler(fonction, entree);
  auto* copie = static_cast<char*>(std::malloc(sortie.size() + 1));
  if (copie != nullptr) {
    std::memcpy(copie, sortie.c_str(), sortie.size() + 1);
  }
  return copie;
}

void korvane_liberer(char* texte) { std::free(texte); }
}
