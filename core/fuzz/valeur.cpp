// lireValeur on any bytes never fails, and only a number carries a value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korvane/valeurs/nombres.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const auto lue = korvane::valeurs::lireValeur(texte);
  const bool nombre = lue.genre == korvane::valeurs::GenreValeur::nombre;
  if (nombre != lue.valeur.has_value()) {
    __builtin_trap();
  }
  return 0;
}
