#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace korvane::service {

// The SQLite file of a data folder, created on first use, in WAL mode with a busy timeout.
class BaseSqlite {
 public:
  // Throws std::runtime_error with SQLite's message when the file cannot be opened.
  explicit BaseSqlite(const std::filesystem::path& dossier);

  // Whether the database answers a query.
  [[nodiscard]] bool repond() const;

 private:
  struct Fermer {
    void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
  };
  std::unique_ptr<sqlite3, Fermer> base_;
};

}  // namespace korvane::service
