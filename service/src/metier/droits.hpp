#pragma once

#include <nlohmann/json.hpp>

#include "metier/sessions.hpp"

namespace korvane::service {

// A `lecteur` writes no document. Throws ErreurApi 403 `lecture_seule`.
void exigerEcriture(const Appelant& appelant);

// Only an `admin` changes the company identity held by the settings document (`entreprise`,
// `devise`, `tva`, compared after the defaults are applied) from `stocke` to `nouveau` (null:
// absent). Throws ErreurApi 403 `reserve_admin`.
void exigerDroitParametres(const Appelant& appelant, const nlohmann::json& stocke,
                           const nlohmann::json& nouveau);

}  // namespace korvane::service
