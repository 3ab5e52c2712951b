#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "metier/sessions.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// {membres, invitations} of the caller's company; pending invitations are listed to
// administrators only. Throws ErreurBase.
nlohmann::json listerMembres(Connexion& connexion, const Appelant& appelant);

// Changes a member's role (administrators only). Throws ErreurApi 403 `reserve_admin`,
// 400 `demande_invalide` (`role`), 404 `membre_inconnu` and 409 `dernier_admin`.
void changerRole(Connexion& connexion, const Appelant& appelant, const std::string& utilisateurId,
                 const std::string& role);

// Removes a member: an administrator removes anyone, any member removes themself. Throws
// ErreurApi 403 `reserve_admin`, 404 `membre_inconnu` and 409 `dernier_admin`.
void retirerMembre(Connexion& connexion, const Appelant& appelant,
                   const std::string& utilisateurId);

}  // namespace korvane::service
