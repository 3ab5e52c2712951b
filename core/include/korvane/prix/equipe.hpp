#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvane/prix/lecture.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::prix {

using valeurs::Decimal;

// Hours or days per unit of a time unit: `heuresParJour` for "h", 1 for "j", none for any other
// unit; throws CalcError "Heures par jour invalide : …" for hours that do not read above 0.
std::optional<Decimal> facteurTemps(std::string_view unite, std::string_view heuresParJour);

// Time a crew member spends per unit of work (nombre × factor ÷ rendement); throws CalcError
// for a number or output that does not read above 0, or a unit that is not a time unit.
Decimal tempsParUnite(std::string_view nombre, std::string_view unite, std::string_view rendement,
                      std::string_view heuresParJour);

struct MembreCout {
  std::string nombre;
  Decimal coutParJour;
};

// Crew cost per unit of work; throws CalcError for an output or a number that does not read
// above 0.
Decimal coutEquipeParUnite(std::span<const MembreCout> membres, std::string_view rendement);

using GenerateurId = std::function<std::string()>;

// The resources state with the assembly's crew lines rebuilt from its crew and output; the
// state unchanged for an unknown assembly. Fails only when the id generator does.
Json reconstruireLignesEquipe(const Json& etat, std::string_view ouvrageId,
                              std::string_view heuresParJour, const GenerateurId& nouvelId);

// Merges the fields into the assembly, then rebuilds its crew lines; the state unchanged for an
// unknown assembly. Fails only when the id generator does.
Json modifierOuvrageEtReconstruire(const Json& etat, std::string_view ouvrageId, const Json& champs,
                                   std::string_view heuresParJour, const GenerateurId& nouvelId);

}  // namespace korvane::prix
