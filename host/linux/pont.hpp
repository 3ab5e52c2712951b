#pragma once

#include <webkit2/webkit2.h>

#include "commandes.hpp"

namespace korvane::hote::linux {

// The page's window.korvanePont, defined in the top frame only: each
// postMessage({commande, arguments}) runs one command on the main loop and settles the page's
// promise with its result or error text. It reaches the host's handler through a relay in a
// script world of its own, so a subframe has no way to the handler. Messages are answered only
// while the view shows the application's own origin.
void installerPont(WebKitUserContentManager* gestionnaire, WebKitWebView* vue,
                   MagasinSecrets& magasin);

}  // namespace korvane::hote::linux
