// The C calling convention of the WebAssembly module: UTF-8 texts in, a UTF-8 text out that the
// caller frees with korvane_liberer.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"

namespace {

// A copy the caller frees with korvane_liberer; null when memory ran out.
char* copie(const std::string& sortie) {
  auto* texte = static_cast<char*>(std::malloc(sortie.size() + 1));
  if (texte != nullptr) {
    std::memcpy(texte, sortie.c_str(), sortie.size() + 1);
  }
  return texte;
}

}  // namespace

extern "C" {

char* korvane_appeler(const char* fonction, const char* entree) {
  return copie(korvane::appel::appeler(fonction, entree));
}

char* korvane_appeler_octets(const char* fonction, const unsigned char* octets,
                             std::size_t taille) {
  return copie(korvane::appel::appelerOctets(fonction, {octets, taille}));
}

char* korvane_session_ouvrir(const char* entree) {
  return copie(korvane::appel::ouvrirSession(entree));
}

char* korvane_session_figures(int session) {
  return copie(korvane::appel::figuresSession(session));
}

char* korvane_session_appliquer(int session, const char* patch) {
  return copie(korvane::appel::appliquerSession(session, patch));
}

char* korvane_session_simuler(const char* entree) {
  return copie(korvane::appel::simulerHausseSessions(entree));
}

void korvane_session_fermer(int session) { korvane::appel::fermerSession(session); }

void korvane_liberer(char* texte) { std::free(texte); }
}
