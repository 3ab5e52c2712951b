#pragma once

#include "http/requete.hpp"

namespace korvane::service {

// The interface's page: its scripts, module worker and WebAssembly core, styles (React writes
// inline ones), fonts and images come from the service itself, and it calls only the service.
constexpr const char* politiqueInterface =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; "
    "connect-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
    "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; form-action 'self'; "
    "frame-ancestors 'none'";
// An API answer is data, never a page.
constexpr const char* politiqueApi = "default-src 'none'; frame-ancestors 'none'";

// Adds the security headers every answer carries: the content policy (the interface's or the
// API's), no content sniffing, no framing, no referrer beyond the service's own pages
// (invitation pages hold a token in their path; same-origin calls keep their Origin) and, when the
// public origin is https, Strict-Transport-Security.
void ajouterEntetesSecurite(const Requete& requete, Reponse& reponse, bool https);

}  // namespace korvane::service
