#pragma once

#include <nlohmann/json.hpp>

#include "metier/sessions.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// The caller's company record: {organisationId, nom, pays, devise, partageDonnees,
// partageAccordeLe}. Throws ErreurBase.
nlohmann::json lireOrganisation(Connexion& connexion, const Appelant& appelant);

// Turns price sharing on (recording the consent's date when it was off) or off (administrators
// only). Throws ErreurApi 403 `reserve_admin`.
void changerPartage(Connexion& connexion, const Appelant& appelant, bool partage);

}  // namespace korvane::service
