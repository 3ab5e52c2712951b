#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stockage/base.hpp"

namespace korvane::service {

// Lifetime of a session token.
constexpr std::int64_t dureeSession = 30LL * 24 * 3600;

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

// Opens a session of the user working in `organisationId`; returns its token (only its hash is
// stored). Throws ErreurBase.
std::string ouvrirSession(Connexion& connexion, const std::string& utilisateurId,
                          const std::string& organisationId);

// The caller of a session token, in the session's company while the user is a member of it
// (never another one: a session is moved only by an explicit switch). Throws ErreurApi 401
// `non_connecte` for a missing, unknown or expired token.
Appelant authentifier(Connexion& connexion, std::string_view jeton);

// authentifier, then ErreurApi 403 `organisation_retiree` when the user is no longer a member
// of the session's company but belongs to others, `sans_organisation` when they belong to none.
Appelant authentifierMembre(Connexion& connexion, std::string_view jeton);

// Forgets a session; an unknown token is ignored. Throws ErreurBase.
void fermerSession(Connexion& connexion, std::string_view jeton);

// Throws ErreurApi 403 `reserve_admin` unless the caller is an administrator of their company.
void exigerAdmin(const Appelant& appelant);

}  // namespace korvane::service
