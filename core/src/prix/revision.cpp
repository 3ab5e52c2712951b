// Mass revision of library prices by a percentage.
#include "korvane/prix/revision.hpp"

#include <string>

#include "korvane/valeurs/nombres.hpp"

namespace korvane::prix {

Decimal facteurRevision(std::string_view pourcent) {
  const auto valeur = valeurs::lireNombre(pourcent);
  if (!valeur) {
    throw valeurs::CalcError("Nombre invalide : " + std::string(pourcent));
  }
  return Decimal(1) + *valeur / Decimal(100);
}

std::optional<Decimal> prixRevise(std::string_view ancien, const Decimal& facteur,
                                  std::int64_t decimales) {
  const auto valeur = valeurs::lireNombreOuRien(ancien);
  if (!valeur) {
    return std::nullopt;
  }
  try {
    auto revise = valeurs::arrondirDecimales(*valeur * facteur, decimales);
    return revise.signe() > 0 ? std::optional(revise) : std::nullopt;
  } catch (const valeurs::CalcError&) {
    return std::nullopt;  // out of range: left alone like a price that does not read
  }
}

}  // namespace korvane::prix
