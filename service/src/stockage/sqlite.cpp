/*
 * Implements Connexion over SQLite. Every pooled connection opens the same file itself and sets
 * WAL, full sync and foreign keys. Statements stay prepared per connection, keyed by their SQL.
 * Write transactions first take a mutex shared by all connections of one Base, then BEGIN
 * IMMEDIATE; reads take neither. ouvrirSqlite creates the data folder, restricts the database
 * files to their owner, builds the pool and creates the schema in a write transaction.
 */
#include "stockage/sqlite.hpp"

#include <sqlite3.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "stockage/fichiers.hpp"
#include "stockage/schema.hpp"

namespace korvane::service {
namespace {

constexpr std::size_t tailleReserve = 8;

struct FermerBase {
  void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
};
struct FinaliserInstruction {
  void operator()(sqlite3_stmt* instruction) const { sqlite3_finalize(instruction); }
};
using Instruction = std::unique_ptr<sqlite3_stmt, FinaliserInstruction>;

class ConnexionSqlite final : public Connexion {
 public:
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own per-connection mutex.
  ConnexionSqlite(const std::filesystem::path& fichier, std::shared_ptr<std::mutex> ecrivain)
      : ecrivain_(std::move(ecrivain)) {
    sqlite3* base = nullptr;
    const int etat =
        sqlite3_open_v2(fichier.c_str(), &base,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is kept before etat is checked because sqlite3_open_v2 can return a handle even
    // on failure, and that handle still has to be closed.
    base_.reset(base);
    if (etat != SQLITE_OK) {
      throw ErreurBase("base " + fichier.string() + " : " + sqlite3_errstr(etat),
                       ErreurBase::Nature::autre);
    }
    // Waits up to 10000 ms on locks held by other connections before SQLite reports the database
    // as busy.
    sqlite3_busy_timeout(base, 10000);
    // Full sync: a write the client saw acknowledged survives a power cut.
    for (const char* reglage :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
      executer(reglage, {});
    }
  }

  std::vector<Ligne> executer(std::string_view sql,
                              std::initializer_list<Parametre> parametres) override {
    sqlite3_stmt* instruction = preparer(sql);
    sqlite3_reset(instruction);
    // Clearing the bindings makes any placeholder this call leaves unbound read as NULL, rather
    // than the value from an earlier call.
    sqlite3_clear_bindings(instruction);
    int rang = 0;
    for (const auto& parametre : parametres) {
      ++rang;
      if (const auto* entier = std::get_if<std::int64_t>(&parametre)) {
        sqlite3_bind_int64(instruction, rang, *entier);
      } else if (const auto* texte = std::get_if<std::string_view>(&parametre)) {
        // With SQLITE_STATIC, SQLite keeps a pointer to the caller's text without copying it. That
        // text is still alive here, because the statement is reset before executer returns.
        sqlite3_bind_text64(instruction, rang, texte->data(), texte->size(), SQLITE_STATIC,
                            SQLITE_UTF8);
      } else {
        sqlite3_bind_null(instruction, rang);
      }
    }
    std::vector<Ligne> lignes;
    const int colonnes = sqlite3_column_count(instruction);
    int etat = 0;
    while ((etat = sqlite3_step(instruction)) == SQLITE_ROW) {
      Ligne& ligne = lignes.emplace_back();
      for (int colonne = 0; colonne < colonnes; ++colonne) {
        // NULL cells become nullopt. Other cells are read through sqlite3_column_text, so an
        // integer 42 comes back as the text "42".
        if (sqlite3_column_type(instruction, colonne) == SQLITE_NULL) {
          ligne.emplace_back();
        } else {
          const auto* texte =
              reinterpret_cast<const char*>(sqlite3_column_text(instruction, colonne));
          ligne.emplace_back(std::string(texte, sqlite3_column_bytes(instruction, colonne)));
        }
      }
    }
    // The statement is reset before the status is checked, which ends its run even when the step
    // failed and leaves it ready for its next use.
    sqlite3_reset(instruction);
    if (etat != SQLITE_DONE) {
      echouer();
    }
    return lignes;
  }

  bool ajouterColonne(std::string_view table, std::string_view colonne) override {
    const auto nom = colonne.substr(0, colonne.find(' '));
    if (!executer("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, nom}).empty()) {
      return false;
    }
    executer("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(colonne), {});
    return true;
  }

  // BEGIN IMMEDIATE already makes every writer wait for the others.
  void verrouillerOrganisation(std::string_view /*organisationId*/) override {}

  // Writers of this process queue on a mutex, woken as soon as the previous one commits;
  // SQLite's busy handler would make them sleep and retry instead.
  void commencer(Acces acces) override {
    // Reads skip the shared mutex, so they never wait behind a writer of this process.
    if (acces == Acces::lecture) {
      executer("BEGIN", {});
      return;
    }
    // The lock is held in ecriture_ until valider or annuler. It is dropped when BEGIN IMMEDIATE
    // throws, so later writers are not blocked.
    ecriture_ = std::unique_lock(*ecrivain_);
    try {
      executer("BEGIN IMMEDIATE", {});
    } catch (...) {
      ecriture_ = {};
      throw;
    }
  }
  void valider() override {
    executer("COMMIT", {});
    ecriture_ = {};
  }
  void annuler() noexcept override {
    // sqlite3_exec's status is ignored, as annuler must not throw.
    sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ecriture_ = {};
  }

 private:
  sqlite3_stmt* preparer(std::string_view sql) {
    // operator[] inserts an empty entry on a miss. A failed prepare erases that entry again, so
    // the map never keeps a null statement.
    auto& instruction = instructions_[std::string(sql)];
    if (!instruction) {
      sqlite3_stmt* preparee = nullptr;
      if (sqlite3_prepare_v3(base_.get(), sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &preparee, nullptr) != SQLITE_OK) {
        instructions_.erase(std::string(sql));
        echouer();
      }
      instruction.reset(preparee);
    }
    return instruction.get();
  }

  [[noreturn]] void echouer() {
    const int etendu = sqlite3_extended_errcode(base_.get());
    // Extended codes separate unique and primary-key violations, which become unicite; every other
    // failure, other constraints included, becomes autre.
    const bool unicite =
        etendu == SQLITE_CONSTRAINT_UNIQUE || etendu == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw ErreurBase(sqlite3_errmsg(base_.get()),
                     unicite ? ErreurBase::Nature::unicite : ErreurBase::Nature::autre);
  }

  // ecrivain_ is shared by every connection of one Base; ecriture_ is empty outside a write
  // transaction.
  std::shared_ptr<std::mutex> ecrivain_;
  std::unique_lock<std::mutex> ecriture_;
  // Declared before the statements so that they are finalised before the file is closed.
  std::unique_ptr<sqlite3, FermerBase> base_;
  std::unordered_map<std::string, Instruction> instructions_;
};

}  // namespace

std::filesystem::path fichierSqlite(const std::filesystem::path& dossier) {
  return dossier / "korvane.sqlite3";
}

std::unique_ptr<Base> ouvrirSqlite(const std::filesystem::path& dossier) {
  std::error_code erreur;
  // The error_code overload lets a folder that cannot be created surface as an ErreurBase rather
  // than a filesystem_error.
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) {
    throw ErreurBase("dossier " + dossier.string() + " : " + erreur.message(),
                     ErreurBase::Nature::autre);
  }
  const auto fichier = fichierSqlite(dossier);
  // The owner's alone, older files included; SQLite gives the files it makes beside the database
  // (its write-ahead log) the database's mode.
  reserverAuProprietaire(fichier);
  // Only the side files that already exist are restricted here.
  for (const char* annexe : {"-wal", "-shm"}) {
    const auto chemin = std::filesystem::path(fichier.string() + annexe);
    if (std::filesystem::exists(chemin)) {
      reserverAuProprietaire(chemin);
    }
  }
  // One mutex per Base, captured by the factory so that every connection it opens shares it.
  auto ecrivain = std::make_shared<std::mutex>();
  auto base = std::make_unique<Base>(
      [fichier, ecrivain] { return std::make_unique<ConnexionSqlite>(fichier, ecrivain); },
      tailleReserve);
  // The schema is created under the writer mutex and BEGIN IMMEDIATE, as this is a write
  // transaction.
  base->transaction(Acces::ecriture, [](Connexion& connexion) { creerSchema(connexion); });
  return base;
}

}  // namespace korvane::service
