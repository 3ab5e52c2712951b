#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::documents {

// Bounds of an archive opened from outside bytes: beyond any of them the archive is refused
// before anything is unpacked.
inline constexpr std::size_t entreesMaxArchive = 10'000;
inline constexpr std::uint64_t tailleMaxArchive = 256ULL << 20;  // all entries unpacked
inline constexpr std::uint64_t tauxMaxArchive = 100;             // unpacked over packed size
inline constexpr std::uint64_t tailleSansTaux = 1ULL << 20;  // entries this small pass any ratio

// A ZIP archive read from bytes it does not own (stored and deflated entries; no ZIP64, no
// encryption). Entries are unpacked one at a time on demand, to exactly their declared size.
class ArchiveZip {
 public:
  // Reads the central directory. Throws ErreurDocument: archive_illisible (not a ZIP, damaged,
  // ZIP64 or encrypted), archive_trop_d_entrees, archive_trop_grande, archive_taux_compression
  // (against the bounds above) or chemin_hors_archive (an absolute name or one that climbs out
  // with "..").
  explicit ArchiveZip(std::span<const std::uint8_t> octets);

  [[nodiscard]] bool contient(std::string_view nom) const;

  // The entries' names, sorted. Never fails.
  [[nodiscard]] std::vector<std::string> noms() const;

  // The unpacked entry, none when the archive has no such name. Throws ErreurDocument
  // archive_illisible when its data is damaged or does not unpack to its declared size.
  [[nodiscard]] std::optional<std::string> lire(std::string_view nom) const;

 private:
  struct Entree {
    std::uint16_t methode = 0;
    std::uint64_t taillePaquet = 0;
    std::uint64_t taille = 0;
    std::uint64_t enTete = 0;
  };
  std::span<const std::uint8_t> octets_;
  std::map<std::string, Entree, std::less<>> entrees_;
};

// The archive path a relationship's target designates from the folder `dossier` ("xl/"):
// "/" targets start at the root, "." and ".." segments are resolved. Throws ErreurDocument
// chemin_hors_archive for a target that climbs above the root.
std::string resoudreChemin(std::string_view dossier, std::string_view cible);

}  // namespace korvane::documents
