// lireNombre on any bytes: a value, none or a CalcError; a value reads back from its canonical
// text unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korvane/valeurs/nombres.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  try {
    const auto valeur = korvane::valeurs::lireNombre(texte);
    if (valeur && !(korvane::valeurs::lireNombre(valeur->texte()) == valeur)) {
      __builtin_trap();
    }
  } catch (const korvane::valeurs::CalcError&) {
    // The expected refusal of a text that is not a number.
  }
  return 0;
}
