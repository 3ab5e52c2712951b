#pragma once

#include "http/api.hpp"
#include "http/routeur.hpp"
#include "metier/sessions.hpp"

namespace korvane::service {

// Bodies of the account, team and invitation calls: a few small fields.
constexpr std::size_t limiteCorpsCompte = std::size_t{8} << 10U;

// The header by which a client names the company whose documents it synchronises.
constexpr std::string_view enteteOrganisation = "x-korvane-organisation";

// Declares every route under /api. The context must outlive the router.
void declarerRoutes(Routeur& routeur, Contexte& contexte);

// Sign-in, registration, sign-out, current user, company switch (/api/auth/…).
void declarerRoutesComptes(Routeur& routeur, Contexte& contexte);
// Members, invitations, company record and price sharing.
void declarerRoutesEquipe(Routeur& routeur, Contexte& contexte);
// The company's versioned documents.
void declarerRoutesDocuments(Routeur& routeur, Contexte& contexte);

// Counts an attempt of an expensive call (a password hash) for the key before it runs; throws
// ErreurApi 429 `trop_de_tentatives` (with Retry-After) once the key's window is used up.
void compterTentative(Limiteur& limiteur, const std::string& cle, Reponse& reponse);

// A route whose body is read only once the caller's session is known to be open.
Politique politiqueSession(Contexte& contexte, std::size_t limiteCorps);
// A route whose body is read only once the caller's session is known to be open and, when
// `verifier` is given, their role there to be enough for the call (checked again, with the
// action, in the handler's transaction).
Politique politiqueMembre(Contexte& contexte, std::size_t limiteCorps,
                          void (*verifier)(const Appelant&) = nullptr);

}  // namespace korvane::service
