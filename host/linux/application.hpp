#pragma once

#include <webkit2/webkit2.h>

#include "contexte.hpp"

namespace korvane::hote::linux {

// What a build adds to the view once it is made: nothing in the distributed host; the test
// hook in the test build (`korvane-essai`).
using PreparerVue = void (*)(WebKitWebView*);

// Opens the one window on the start page and runs the event loop until it closes; returns the
// process status. Writes a message naming the failure and returns 1 when there is no display.
int lancerApplication(const ContexteApplication& contexte, int argc, char** argv,
                      PreparerVue preparer = nullptr);

}  // namespace korvane::hote::linux
