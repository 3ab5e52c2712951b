#pragma once

#include <webkit2/webkit2.h>

#include "contexte.hpp"

namespace korvane::hote::linux {

// Serves the embedded content under korvane://app, a secure and CORS-enabled origin, so that the
// page has a secure context and may call the service. `contexte` outlives the web context.
void installerSchema(WebKitWebContext* contexteWeb, ContexteApplication& contexte);

}  // namespace korvane::hote::linux
