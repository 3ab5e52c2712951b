#pragma once

#include <webkit2/webkit2.h>

#include "commandes.hpp"

namespace korvane::hote::linux {

// The page's window.webkit.messageHandlers.korvane: each postMessage({commande, arguments}) runs
// one command on the main loop and settles the page's promise with its result or error text.
// Messages are answered only while the view shows the application's own origin.
void installerPont(WebKitUserContentManager* gestionnaire, WebKitWebView* vue,
                   MagasinSecrets& magasin);

}  // namespace korvane::hote::linux
