#pragma once

#include "contexte.hpp"

namespace korvane::hote::linux {

// Opens the one window on the start page and runs the event loop until it closes; returns the
// process status. Writes a message naming the failure and returns 1 when there is no display.
int lancerApplication(const ContexteApplication& contexte, int argc, char** argv);

}  // namespace korvane::hote::linux
