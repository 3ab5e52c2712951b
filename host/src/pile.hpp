#pragma once

#include <cstddef>
#include <functional>

namespace korvane::hote {

// Runs `travail` on a new thread whose stack holds `taille` bytes, waits for it, and rethrows
// whatever it threw. Throws std::system_error when the thread cannot be created.
void executerAvecPile(std::size_t taille, const std::function<void()>& travail);

}  // namespace korvane::hote
