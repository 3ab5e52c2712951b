#pragma once

#include <httplib.h>

#include "http/api.hpp"

namespace korvane::service {

// Declares every route under /api. The context must outlive the server.
void declarerRoutes(httplib::Server& serveur, Contexte& contexte);

// Sign-in, registration, sign-out, current user, company switch (/api/auth/…).
void declarerRoutesComptes(httplib::Server& serveur, Contexte& contexte);
// Members, invitations, company record and price sharing.
void declarerRoutesEquipe(httplib::Server& serveur, Contexte& contexte);
// The company's versioned documents.
void declarerRoutesDocuments(httplib::Server& serveur, Contexte& contexte);

}  // namespace korvane::service
