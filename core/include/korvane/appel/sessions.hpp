#pragma once

#include <string>
#include <string_view>

namespace korvane::appel {

// Project sessions (projet::SessionProjet) behind texts, as the door answers: for the
// WebAssembly module and the command line. Sessions are numbered from 1 and live until closed;
// not to be used from several threads.

// Opens a session on calculProjet's input text and answers its number in
// {"ok":true,"resultat":{"session":N}}; an input that is not a JSON object is refused
// (json_invalide, entree_invalide). Figures that cannot be computed do not prevent opening.
std::string ouvrirSession(std::string_view entree) noexcept;

// {"ok":true,"resultat":…} with calculProjet's answer for the session's current state, or
// calculProjet's error for it; session_inconnue for a number not open.
std::string figuresSession(int session) noexcept;

// Applies a JSON merge patch and answers {"ok":true,"resultat":…} with calculProjet's answer for
// the new state less its `document`, its `postes` and `verifications.parPoste` holding only the
// entries that changed since the previous answer; or calculProjet's error for the new state;
// json_invalide for a patch that does not read, session_inconnue for a number not open.
std::string appliquerSession(int session, std::string_view patch) noexcept;

// The price increase simulation over open sessions, from their figures as kept: input
// {sessions: [N…], regles}, each session's increases from its own `ressources`; answers
// simulerHausse's rows for the sessions in order (those in study or frozen, with a take-off).
// Errors: entree_invalide, session_inconnue, or calculProjet's error for a session's state.
std::string simulerHausseSessions(std::string_view entree) noexcept;

// Closes the session; nothing for a number not open.
void fermerSession(int session) noexcept;

}  // namespace korvane::appel
