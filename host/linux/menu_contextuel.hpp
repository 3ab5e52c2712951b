#pragma once

#include <webkit2/webkit2.h>

namespace korvane::hote::linux {

// Keeps the web view's right-click menu to editing (cut, copy, paste, spelling…): its browser
// entries (reload, back, open in a new window, inspect) have no place in an application window.
void limiterMenuContextuel(WebKitWebView* vue);

}  // namespace korvane::hote::linux
