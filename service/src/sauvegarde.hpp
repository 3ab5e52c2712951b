#pragma once

#include <filesystem>

namespace korvane::service {

// Copies the SQLite database of a data folder into `fichier` with SQLite's online backup: a
// consistent copy while the service keeps writing. The copy is written beside `fichier` and
// renamed at the end, so a failed run leaves no half file. Throws std::runtime_error.
void sauvegarder(const std::filesystem::path& donnees, const std::filesystem::path& fichier);

}  // namespace korvane::service
