#pragma once

#include <filesystem>

namespace korvane::service {

// Creates the file when absent and leaves it readable and writable by its owner only (the
// database holds password hashes and every company's documents). Throws ErreurBase.
void reserverAuProprietaire(const std::filesystem::path& fichier);

// Makes a rename in the folder durable (its entry written to disk). Throws ErreurBase.
void synchroniserDossier(const std::filesystem::path& dossier);

}  // namespace korvane::service
