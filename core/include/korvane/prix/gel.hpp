#pragma once

#include <string_view>

#include "korvane/prix/lecture.hpp"
#include "korvane/prix/parametres.hpp"
#include "korvane/prix/ressources.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

// The pricing record with a new freeze snapshot of every item of the take-off, computed from the
// live prices, assemblies and settings at `maintenant`. Never fails: an item whose direct cost
// cannot be computed is frozen with a null cost.
Json figer(const Json& prixProjet, std::string_view projetId, const StructureMetre& structure,
           const EtatRessources& etat, const ParametresEntreprise& parametres,
           std::string_view maintenant);

// The pricing record without its freeze snapshot. Never fails.
Json liberer(const Json& prixProjet);

}  // namespace korvane::prix
