#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/prix/poste.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/ressources.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

// A library price is old when its update lies more than 180 days before now.
inline constexpr std::int64_t ageMaxPrixMs = 15'552'000'000;

// Resources used by the compositions of the items priced from an assembly, in order and each
// once. Never fails.
std::vector<std::string> ressourcesNecessaires(const StructureMetre& structure,
                                               const PrixProjet& prix, const Ouvrages& ouvrages);

// Needed resources without a project price whose library price is old; a price whose date does
// not read is not counted. Never fails.
int nombrePrixAnciens(const EtatRessources& etat, std::string_view projetId,
                      const std::vector<std::string>& necessaires, std::int64_t maintenantMs);

}  // namespace korvane::prix
