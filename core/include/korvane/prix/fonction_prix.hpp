#pragma once

#include <string_view>

#include "korvane/prix/composition.hpp"
#include "korvane/prix/parametres.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/ressources.hpp"

namespace korvane::prix {

// The price function of a project's pricing: its resolved prices with the material mark-up (the
// project's, else the company's) and the company's social charges. The function refers to
// `etat`, which must outlive it. Never fails.
FonctionPrix fonctionPrixMajoree(const EtatRessources& etat, std::string_view projetId,
                                 const PrixProjet& prix, const ParametresEntreprise& parametres);

}  // namespace korvane::prix
