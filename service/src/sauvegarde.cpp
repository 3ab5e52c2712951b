/*
 * Copies a data folder's SQLite file into a backup file through SQLite's backup API. Scoped
 * handles read the source and write a partial file beside the target. Once the copy is done and
 * both handles are closed, the partial file is renamed onto the target.
 */
#include "sauvegarde.hpp"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "stockage/fichiers.hpp"
#include "stockage/sqlite.hpp"

namespace korvane::service {
namespace {

struct FermerBase {
  void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
};
using BaseOuverte = std::unique_ptr<sqlite3, FermerBase>;

BaseOuverte ouvrir(const std::filesystem::path& fichier, int drapeaux) {
  sqlite3* base = nullptr;
  const int etat = sqlite3_open_v2(fichier.c_str(), &base, drapeaux, nullptr);
  // Wrapped before the status is checked because sqlite3_open_v2 can hand back a handle even when
  // it fails, and that handle must still be closed. The 10-second busy timeout lets it wait on
  // writers.
  BaseOuverte ouverte(base);
  if (etat != SQLITE_OK) {
    throw std::runtime_error(fichier.string() + " : " + sqlite3_errstr(etat));
  }
  sqlite3_busy_timeout(base, 10000);
  return ouverte;
}

}  // namespace

void sauvegarder(const std::filesystem::path& donnees, const std::filesystem::path& fichier) {
  const auto source = fichierSqlite(donnees);
  if (!std::filesystem::exists(source)) {
    throw std::runtime_error("aucune base dans " + donnees.string());
  }
  auto provisoire = fichier;
  provisoire += ".partiel";
  // Clears a partial file left by an earlier failed run; removing a missing file is not an error.
  std::filesystem::remove(provisoire);
  reserverAuProprietaire(provisoire);
  {
    const auto depuis = ouvrir(source, SQLITE_OPEN_READONLY);
    const auto vers = ouvrir(provisoire, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* copie = sqlite3_backup_init(vers.get(), "main", depuis.get(), "main");
    if (copie == nullptr) {
      throw std::runtime_error(sqlite3_errmsg(vers.get()));
    }
    // All pages in one step: one read transaction, so one consistent state of the database.
    int etat = SQLITE_OK;
    // A step may answer busy or locked while the service writes. It then sleeps 50 ms and retries,
    // and the loop ends on done or on any other error.
    do {
      etat = sqlite3_backup_step(copie, -1);
      if (etat == SQLITE_BUSY || etat == SQLITE_LOCKED) {
        sqlite3_sleep(50);
      }
    } while (etat == SQLITE_OK || etat == SQLITE_BUSY || etat == SQLITE_LOCKED);
    sqlite3_backup_finish(copie);
    if (etat != SQLITE_DONE) {
      std::filesystem::remove(provisoire);
      throw std::runtime_error(std::string("sauvegarde : ") + sqlite3_errstr(etat));
    }
  }
  std::filesystem::rename(provisoire, fichier);
  synchroniserDossier(fichier.parent_path().empty() ? "." : fichier.parent_path());
}

}  // namespace korvane::service
