#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stockage/base.hpp"

namespace korvane::service {

// How long sessions last, in seconds.
struct DureesSession {
  std::int64_t totale = 30LL * 24 * 3600;           // from sign-in, whatever the use
  std::int64_t inactiviteNavigateur = 12LL * 3600;  // unused, presented as a cookie
  std::int64_t inactiviteJeton = 7LL * 24 * 3600;   // unused, presented as a bearer token
};

// Who is calling: the signed-in user and the company of their session with their role there
// (empty when they are no member of it).
struct Appelant {
  std::string utilisateurId;
  std::string email;
  std::string organisationId;
  std::string role;
  // The session's company no longer counts the user among its members.
  bool organisationRetiree = false;
};

// Opens a session of the user working in `organisationId`, ending `duree` seconds from now;
// returns its token (only its hash is stored). Throws ErreurBase.
std::string ouvrirSession(Connexion& connexion, const std::string& utilisateurId,
                          const std::string& organisationId, std::int64_t duree);

// Before a call: ends the session of `jeton` when it has not been used for `inactivite` seconds,
// else records its use (at most once a minute, so that reads seldom write). Nothing for an
// empty or unknown token. Throws ErreurBase.
void entretenirSession(Base& base, std::string_view jeton, std::int64_t inactivite);

// The caller of a session token, in the session's company while the user is a member of it
// (never another one: a session is moved only by an explicit switch). Throws ErreurApi 401
// `non_connecte` for a missing, unknown or expired token.
Appelant authentifier(Connexion& connexion, std::string_view jeton);

// authentifier, then ErreurApi 403 `organisation_retiree` when the user is no longer a member
// of the session's company but belongs to others, `sans_organisation` when they belong to none.
Appelant authentifierMembre(Connexion& connexion, std::string_view jeton);

// authentifierMembre for a write: the session's company is locked first and the role read after
// the lock, so that a role changed by a transaction that held the lock is the one applied.
Appelant authentifierMembreSousVerrou(Connexion& connexion, std::string_view jeton);

// Forgets a session; an unknown token is ignored. Throws ErreurBase.
void fermerSession(Connexion& connexion, std::string_view jeton);

// Forgets every session of the user but the one of `jeton`. Throws ErreurBase.
void fermerAutresSessions(Connexion& connexion, const std::string& utilisateurId,
                          std::string_view jeton);

// Throws ErreurApi 403 `reserve_admin` unless the caller is an administrator of their company.
void exigerAdmin(const Appelant& appelant);

}  // namespace korvane::service
