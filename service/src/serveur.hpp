#pragma once

#include "options.hpp"

namespace korvane::service {

// Opens the storage, serves until SIGINT or SIGTERM, returns the process status.
// Throws std::runtime_error when the storage cannot be opened or the address bound.
int servir(const Options& options);

}  // namespace korvane::service
