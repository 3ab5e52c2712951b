/*
 * Opens or creates korvane.sqlite3 in a data folder in serialized mode, so one handle can serve
 * several threads, and probes it with a trivial query.
 */
#include "base_sqlite.hpp"

#include <stdexcept>
#include <string>

namespace korvane::service {

BaseSqlite::BaseSqlite(const std::filesystem::path& dossier) {
  std::filesystem::create_directories(dossier);
  const auto fichier = (dossier / "korvane.sqlite3").string();
  sqlite3* base = nullptr;
  const int etat =
      sqlite3_open_v2(fichier.c_str(), &base,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // The handle is adopted before the status check because SQLite may return a handle even on
  // failure, and that handle must still be closed.
  base_.reset(base);
  if (etat != SQLITE_OK) {
    throw std::runtime_error("base " + fichier + " : " + sqlite3_errstr(etat));
  }
  sqlite3_busy_timeout(base, 5000);
  sqlite3_exec(base, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

bool BaseSqlite::repond() const {
  return sqlite3_exec(base_.get(), "SELECT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace korvane::service
