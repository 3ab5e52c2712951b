#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "metier/sessions.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// Lifetime of an invitation link.
constexpr std::int64_t dureeInvitation = 7LL * 24 * 3600;

// Invites an address with a role (administrators only), replacing a pending invitation of the
// same address; returns the single-use token (only its hash is stored). Throws ErreurApi 403
// `reserve_admin`, 400 `demande_invalide` (`email`, `role`) and 409 `deja_membre`.
std::string inviter(Connexion& connexion, const Appelant& appelant, const std::string& email,
                    const std::string& role);

// Cancels a pending invitation of the caller's company (administrators only). Throws ErreurApi
// 403 `reserve_admin` and 404 `invitation_inconnue`.
void annulerInvitation(Connexion& connexion, const Appelant& appelant, const std::string& id);

// The invitation as its recipient sees it: {organisation, email, role, etat, compteExistant}.
// Throws ErreurApi 404 `invitation_inconnue`.
nlohmann::json consulterInvitation(Connexion& connexion, std::string_view jeton);

// Who accepts: the signed-in caller, or a new account's name and password hash.
struct Acceptation {
  std::optional<Appelant> appelant;
  std::string jetonSession;
  std::string nom;
  std::string empreinteMotDePasse;
  std::int64_t dureeSession = 0;  // of the new account's session
};

// Joins the invitation's company; for a new account, creates it and returns its session token
// (std::nullopt when the caller was signed in: their session moves to that company). Throws
// ErreurApi 404 `invitation_inconnue`, 410 `invitation_expiree`, 409 `invitation_acceptee`,
// 403 `autre_adresse`, 409 `deja_membre` and 409 `connexion_requise`.
std::optional<std::string> accepterInvitation(Connexion& connexion, std::string_view jeton,
                                              const Acceptation& acceptation);

}  // namespace korvane::service
