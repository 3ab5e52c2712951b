#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "metier/sessions.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

struct Inscription {
  std::string nom;
  std::string email;
  std::string motDePasse;
  std::string organisationNom;
  std::string pays;
  std::string devise;
};

// Creates the user, their company (they are its administrator) and a session of `dureeSession`
// seconds; returns its token. Throws ErreurApi `demande_invalide` (with `champ`) for bad fields
// and 409 `email_pris`.
std::string inscrire(Base& base, const Inscription& inscription, std::int64_t dureeSession);

// Checks the password and opens a session of `dureeSession` seconds in the user's last company;
// returns its token. The session the client held before (`ancienJeton`, possibly empty) is
// closed, so that a token planted before sign-in is worth nothing after it. Throws ErreurApi 401
// `identifiants_invalides` and 403 `sans_organisation`.
std::string connecter(Base& base, const std::string& email, const std::string& motDePasse,
                      std::int64_t dureeSession, std::string_view ancienJeton);

// Replaces the caller's password by `nouveau` (already checked by motDePasseValide) once the
// current one is checked, and closes their other sessions (the one of `jeton` stays open).
// Throws ErreurApi 403 `mot_de_passe_incorrect`.
void changerMotDePasse(Base& base, const Appelant& appelant, std::string_view jeton,
                       const std::string& actuel, const std::string& nouveau);

// The current user record: {utilisateur, organisation, organisations}. Throws ErreurBase.
nlohmann::json moi(Connexion& connexion, const Appelant& appelant);

// Moves the session to another company of the user. Throws ErreurApi 403 `non_membre`.
void changerOrganisation(Connexion& connexion, const Appelant& appelant, std::string_view jeton,
                         const std::string& organisationId);

}  // namespace korvane::service
