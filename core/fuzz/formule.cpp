// evaluerFormule on any bytes: a value or a CalcError, never anything else; a value reads back
// from its canonical text unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korvane/metre/formule.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view formule(reinterpret_cast<const char*>(donnees), taille);
  try {
    const auto valeur = korvane::metre::evaluerFormule(formule);
    if (!(korvane::valeurs::versDecimal(valeur.texte()) == valeur)) {
      __builtin_trap();
    }
  } catch (const korvane::valeurs::CalcError&) {
    // The expected refusal of a bad formula.
  }
  return 0;
}
