/*
 * Two POSIX helpers for the storage files: one creates a file if needed and sets its mode to owner
 * read and write, the other flushes a folder's entries to disk. Each turns a failing system call
 * into an ErreurBase carrying the path and errno's message.
 */
#include "stockage/fichiers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "stockage/base.hpp"

namespace korvane::service {
namespace {

// Reads errno, so it must run straight after the call that failed.
[[noreturn]] void echouer(const std::filesystem::path& chemin) {
  throw ErreurBase(chemin.string() + " : " + std::strerror(errno), ErreurBase::Nature::autre);
}

}  // namespace

void reserverAuProprietaire(const std::filesystem::path& fichier) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open(2) takes the mode as a vararg.
  const int descripteur = ::open(fichier.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descripteur < 0) {
    echouer(fichier);
  }
  // The mode passed to open applies only when the file is created, so fchmod is what restricts a
  // file that already existed.
  const bool ok = ::fchmod(descripteur, 0600) == 0;
  ::close(descripteur);
  if (!ok) {
    echouer(fichier);
  }
}

void synchroniserDossier(const std::filesystem::path& dossier) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open(2) is declared variadic.
  const int descripteur = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descripteur < 0) {
    echouer(dossier);
  }
  // An fsync on the folder's descriptor writes out its entries, renames among them included.
  const bool ok = ::fsync(descripteur) == 0;
  ::close(descripteur);
  if (!ok) {
    echouer(dossier);
  }
}

}  // namespace korvane::service
