// developperFormule and lignesDepuisFormule on any bytes never throw, keep within their bounds,
// and the lines they give explain the quantity they were given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korvane/metre/developpement.hpp"
#include "korvane/metre/quantites.hpp"

using korvane::metre::termesMaxDeveloppement;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view formule(reinterpret_cast<const char*>(donnees), taille);
  const auto termes = korvane::metre::developperFormule(formule);
  if (!termes) {
    return 0;
  }
  if (termes->size() > termesMaxDeveloppement) {
    __builtin_trap();
  }
  try {
    const auto somme = korvane::metre::sommeTermes(*termes);
    const auto lignes = korvane::metre::lignesDepuisFormule(formule, "m²", somme.texte());
    if (!lignes) {
      return 0;
    }
    // Measured as take-off lines of an m² item, they give the quantity back at 6 decimals.
    korvane::valeurs::Decimal total;
    for (const auto& ligne : *lignes) {
      total += korvane::metre::quantiteLigne(ligne, "m²").quantite.value();
    }
    if (!(korvane::valeurs::arrondirDecimales(total, 6) ==
          korvane::valeurs::arrondirDecimales(somme, 6))) {
      __builtin_trap();
    }
  } catch (const korvane::valeurs::CalcError&) {
    // A product beyond the decimal range.
  }
  return 0;
}
