#pragma once

#include <webkit2/webkit2.h>

namespace korvane::hote::linux {

// Test hook, dormant unless KORVANE_ESSAI_SCRIPT names a file: that file holds the body of an
// async JavaScript function that the host runs in the page once the start page has loaded, then
// prints one line on standard output, {"ok":true,"resultat":…} or {"ok":false,"erreur":"…"}.
// The integration test drives the page's commands through it. When KORVANE_ESSAI_IMPRESSION
// names a file, printing from the page writes that PDF file instead of opening the print dialog.
void preparerEssai(WebKitWebView* vue);

}  // namespace korvane::hote::linux
