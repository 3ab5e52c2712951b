/*
 * Reads a ZIP archive held in memory without copying it. The constructor finds the
 * end-of-central-directory record, walks the central directory and keeps, per entry name, its
 * method, packed and unpacked sizes and local header offset. It refuses ZIP64, encrypted entries,
 * names that leave the root, and archives over the entry, total-size or compression-ratio limits.
 * lire then finds an entry's data through its local header and returns it stored or inflated,
 * throwing ErreurDocument on damage. The object keeps only the span, so the bytes must outlive it.
 */
#include "korvane/documents/archive.hpp"

#include <algorithm>
#include <boost/beast/zlib/inflate_stream.hpp>
#include <vector>

#include "korvane/documents/erreurs.hpp"

namespace korvane::documents {
namespace {

constexpr std::uint32_t signatureFin = 0x06054b50;
constexpr std::uint32_t signatureCentrale = 0x02014b50;
constexpr std::uint32_t signatureLocale = 0x04034b50;
// Fixed part of the end record, of a central directory entry and of a local header, before their
// variable-length fields.
constexpr std::size_t tailleFin = 22;
constexpr std::size_t tailleCentrale = 46;
constexpr std::size_t tailleLocale = 30;
// The archive comment is at most this long, so the end record starts no further than this before
// the last 22 bytes.
constexpr std::size_t commentaireMax = 0xFFFF;
constexpr std::uint16_t methodeStockee = 0;
constexpr std::uint16_t methodeDeflate = 8;
constexpr std::uint16_t drapeauChiffre = 1;
constexpr std::uint64_t margeInflation = 8;

[[noreturn]] void illisible(const std::string& raison) {
  throw ErreurDocument("archive_illisible", "archive ZIP illisible : " + raison);
}

// Little-endian reads, bounds checked against the whole archive.
class Lecteur {
 public:
  explicit Lecteur(std::span<const std::uint8_t> octets) : octets_(octets) {}

  // Assembles taille bytes little-endian, highest address first: bytes 50 4B 05 06 give
  // 0x06054b50.
  [[nodiscard]] std::uint64_t entier(std::uint64_t position, int taille) const {
    if (position + static_cast<std::uint64_t>(taille) > octets_.size()) {
      illisible("fin inattendue");
    }
    std::uint64_t valeur = 0;
    for (int i = taille - 1; i >= 0; --i) {
      valeur = (valeur << 8) | octets_[position + static_cast<std::uint64_t>(i)];
    }
    return valeur;
  }
  [[nodiscard]] std::uint16_t u16(std::uint64_t position) const {
    return static_cast<std::uint16_t>(entier(position, 2));
  }
  [[nodiscard]] std::uint32_t u32(std::uint64_t position) const {
    return static_cast<std::uint32_t>(entier(position, 4));
  }
  [[nodiscard]] std::string_view texte(std::uint64_t position, std::uint64_t taille) const {
    if (position + taille > octets_.size()) {
      illisible("fin inattendue");
    }
    return {reinterpret_cast<const char*>(octets_.data() + position),  // NOLINT(*-reinterpret-cast)
            static_cast<std::size_t>(taille)};
  }

 private:
  std::span<const std::uint8_t> octets_;
};

// Scans backward from the last place a 22-byte record fits, so the signature nearest the end wins.
// For a 100-byte archive the first position tried is 78, the last 0.
std::uint64_t positionFin(std::span<const std::uint8_t> octets, const Lecteur& lecteur) {
  if (octets.size() < tailleFin) {
    illisible("trop court");
  }
  const std::uint64_t dernier = octets.size() - tailleFin;
  const std::uint64_t premier = dernier > commentaireMax ? dernier - commentaireMax : 0;
  for (std::uint64_t position = dernier + 1; position-- > premier;) {
    if (lecteur.u32(position) == signatureFin) {
      return position;
    }
  }
  illisible("répertoire central introuvable");
}

// Only the check matters: resoudreChemin throws when a ".." climbs above the root, and its result
// is discarded.
void verifierNom(std::string_view nom) {
  // An entry name is a path from the archive's root; one that leaves it is refused outright.
  if (nom.starts_with('/') || nom.starts_with('\\')) {
    throw ErreurDocument("chemin_hors_archive", "chemin hors de l'archive : " + std::string(nom));
  }
  resoudreChemin("", nom);
}

std::string inflater(std::string_view paquet, std::uint64_t taille) {
  // One byte of room beyond the declared size: the stream's end is then always reached when
  // the size is true, and a stream that goes on is caught.
  std::string sortie(static_cast<std::size_t>(taille) + 1, '\0');
  boost::beast::zlib::z_params flux;
  flux.next_in = paquet.data();
  flux.avail_in = paquet.size();
  flux.next_out = sortie.data();
  flux.avail_out = sortie.size();
  boost::beast::zlib::inflate_stream inflateur;
  boost::beast::error_code erreur;
  inflateur.write(flux, boost::beast::zlib::Flush::finish, erreur);
  // Both must hold: the stream must end, and exactly taille bytes must come out. A stream longer
  // than declared fills the spare byte, so total_out is taille + 1.
  if (erreur != boost::beast::zlib::error::end_of_stream || flux.total_out != taille) {
    illisible("entrée endommagée ou de taille inexacte");
  }
  // Drops the spare byte so the text has exactly the declared size.
  sortie.pop_back();
  return sortie;
}

}  // namespace

ArchiveZip::ArchiveZip(std::span<const std::uint8_t> octets) : octets_(octets) {
  const Lecteur lecteur(octets);
  const auto fin = positionFin(octets, lecteur);
  // Total entry count sits at offset 10 of the end record, the directory's start at offset 16.
  const std::uint64_t nombre = lecteur.u16(fin + 10);
  const std::uint64_t debut = lecteur.u32(fin + 16);
  // These all-ones values mean the real figures sit in ZIP64 records.
  if (nombre == 0xFFFF || debut == 0xFFFFFFFF) {
    illisible("format ZIP64 non pris en charge");
  }
  if (nombre > entreesMaxArchive) {
    throw ErreurDocument("archive_trop_d_entrees",
                         "archive de plus de " + std::to_string(entreesMaxArchive) + " entrées");
  }
  std::uint64_t total = 0;
  std::uint64_t position = debut;
  for (std::uint64_t i = 0; i < nombre; ++i) {
    if (lecteur.u32(position) != signatureCentrale) {
      illisible("répertoire central endommagé");
    }
    Entree entree;
    const auto drapeaux = lecteur.u16(position + 8);
    entree.methode = lecteur.u16(position + 10);
    entree.taillePaquet = lecteur.u32(position + 20);
    entree.taille = lecteur.u32(position + 24);
    const std::uint64_t longueurNom = lecteur.u16(position + 28);
    // Name, extra-field and comment lengths at offsets 28, 30 and 32; all three must be skipped to
    // reach the next entry.
    const std::uint64_t longueurs =
        longueurNom + lecteur.u16(position + 30) + lecteur.u16(position + 32);
    entree.enTete = lecteur.u32(position + 42);
    const auto nom = lecteur.texte(position + tailleCentrale, longueurNom);
    if ((drapeaux & drapeauChiffre) != 0) {
      illisible("entrée chiffrée");
    }
    verifierNom(nom);
    // The limits use declared sizes. lire refuses data whose real size differs, so no entry can
    // yield more than was counted here.
    total += entree.taille;
    if (total > tailleMaxArchive) {
      throw ErreurDocument("archive_trop_grande", "archive de plus de " +
                                                      std::to_string(tailleMaxArchive >> 20) +
                                                      " Mo une fois décompressée");
    }
    // Entries up to tailleSansTaux escape the ratio test. Above it, an entry with a packed size of
    // 0 is always refused.
    if (entree.taille > tailleSansTaux && entree.taille > tauxMaxArchive * entree.taillePaquet) {
      throw ErreurDocument("archive_taux_compression", "entrée compressée plus de " +
                                                           std::to_string(tauxMaxArchive) +
                                                           " fois : " + std::string(nom));
    }
    // A name listed twice keeps the later entry.
    entrees_.insert_or_assign(std::string(nom), entree);
    position += tailleCentrale + longueurs;
  }
}

bool ArchiveZip::contient(std::string_view nom) const { return entrees_.contains(nom); }

std::vector<std::string> ArchiveZip::noms() const {
  std::vector<std::string> liste;
  liste.reserve(entrees_.size());
  for (const auto& [nom, entree] : entrees_) {
    liste.push_back(nom);
  }
  return liste;
}

// An unknown name gives nullopt, while a known entry whose data is damaged throws.
std::optional<std::string> ArchiveZip::lire(std::string_view nom) const {
  const auto trouvee = entrees_.find(nom);
  if (trouvee == entrees_.end()) {
    return std::nullopt;
  }
  const Entree& entree = trouvee->second;
  const Lecteur lecteur(octets_);
  if (lecteur.u32(entree.enTete) != signatureLocale) {
    illisible("en-tête local endommagé");
  }
  // The local header carries its own name and extra lengths (offsets 26 and 28), so the data
  // offset is taken from it, not from the central entry.
  const std::uint64_t donnees = entree.enTete + tailleLocale + lecteur.u16(entree.enTete + 26) +
                                lecteur.u16(entree.enTete + 28);
  const auto paquet = lecteur.texte(donnees, entree.taillePaquet);
  if (entree.methode == methodeStockee) {
    // Stored data is copied as is, so its two sizes must agree.
    if (entree.taillePaquet != entree.taille) {
      illisible("entrée stockée de taille inexacte");
    }
    return std::string(paquet);
  }
  if (entree.methode != methodeDeflate) {
    illisible("méthode de compression non prise en charge");
  }
  // The inflater may read a few bytes past the stream before it sees its end: hand it what
  // follows the entry in the archive (a header or the central directory, never absent).
  const auto suite =
      std::min<std::uint64_t>(margeInflation, octets_.size() - (donnees + entree.taillePaquet));
  return inflater(lecteur.texte(donnees, entree.taillePaquet + suite), entree.taille);
}

// Splits dossier and cible on either slash, drops empty and "." segments, and lets ".." remove the
// previous one; a cible starting with '/' ignores dossier. Example: "xl/worksheets" and
// "../media/a.png" give "xl/media/a.png". The segments are views into the arguments, joined with
// '/' before returning.
std::string resoudreChemin(std::string_view dossier, std::string_view cible) {
  std::vector<std::string_view> segments;
  const auto ajouter = [&](std::string_view chemin) {
    while (!chemin.empty()) {
      const auto barre = chemin.find_first_of("/\\");
      const auto segment = chemin.substr(0, barre);
      if (segment == "..") {
        if (segments.empty()) {
          throw ErreurDocument("chemin_hors_archive",
                               "chemin hors de l'archive : " + std::string(cible));
        }
        segments.pop_back();
      } else if (!segment.empty() && segment != ".") {
        segments.push_back(segment);
      }
      chemin = barre == std::string_view::npos ? std::string_view{} : chemin.substr(barre + 1);
    }
  };
  if (!cible.starts_with('/')) {
    ajouter(dossier);
  }
  ajouter(cible);
  std::string chemin;
  for (const auto segment : segments) {
    if (!chemin.empty()) {
      chemin.push_back('/');
    }
    chemin.append(segment);
  }
  return chemin;
}

}  // namespace korvane::documents
