#pragma once

#include "stockage/base.hpp"

namespace korvane::service {

// Creates the tables both backends share when they are missing; throws ErreurBase.
void creerSchema(Connexion& connexion);

}  // namespace korvane::service
