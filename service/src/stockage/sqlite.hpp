#pragma once

#include <filesystem>
#include <memory>

#include "stockage/base.hpp"

namespace korvane::service {

// The file of the SQLite backend inside a data folder.
std::filesystem::path fichierSqlite(const std::filesystem::path& dossier);

// Opens (creating when needed) the SQLite database of a data folder: WAL, full sync, busy
// timeout, schema in place. Throws ErreurBase when the file cannot be opened or prepared.
std::unique_ptr<Base> ouvrirSqlite(const std::filesystem::path& dossier);

}  // namespace korvane::service
