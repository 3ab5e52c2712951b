// Writes the C++ source of the embedded content table: every file of a folder, Brotli-compressed,
// keyed by its path from that folder beginning with "/", sorted by path.
// Usage: korvane-generer-table DOSSIER SORTIE.cpp
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Fichier {
  std::string chemin;
  std::string octets;
};

std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  std::string octets{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  if (!flux && !flux.eof()) {
    throw std::runtime_error("lecture impossible : " + chemin.string());
  }
  return octets;
}

std::vector<Fichier> lireDossier(const fs::path& dossier) {
  if (!fs::is_regular_file(dossier / "index.html")) {
    throw std::runtime_error(dossier.string() + " n'a pas de index.html");
  }
  std::vector<Fichier> fichiers;
  for (const auto& element : fs::recursive_directory_iterator(dossier)) {
    if (element.is_regular_file()) {
      // Built in place: GCC 12 warns wrongly on "/" + string here.
      std::string chemin(1, '/');
      chemin += fs::relative(element.path(), dossier).generic_string();
      fichiers.push_back({std::move(chemin), lire(element.path())});
    }
  }
  std::ranges::sort(fichiers, {}, &Fichier::chemin);
  return fichiers;
}

std::string compresser(const std::string& octets) {
  std::string compresse(BrotliEncoderMaxCompressedSize(octets.size()), '\0');
  std::size_t taille = compresse.size();
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            octets.size(), reinterpret_cast<const std::uint8_t*>(octets.data()),
                            &taille,
                            reinterpret_cast<std::uint8_t*>(compresse.data())) == BROTLI_FALSE) {
    throw std::runtime_error("compression Brotli impossible");
  }
  compresse.resize(taille);
  return compresse;
}

// A C++ string literal holding exactly these bytes; three-digit octal escapes cannot run into the
// next character, and short pieces keep lines readable.
void ecrireLitteral(std::ostream& sortie, const std::string& octets) {
  constexpr std::size_t parLigne = 40;
  sortie << '"';
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (i > 0 && i % parLigne == 0) {
      sortie << "\"\n      \"";
    }
    const auto octet = static_cast<unsigned char>(octets[i]);
    const bool simple = (octet >= 'a' && octet <= 'z') || (octet >= 'A' && octet <= 'Z') ||
                        (octet >= '0' && octet <= '9') || octet == '/' || octet == '.' ||
                        octet == '-' || octet == '_';
    if (simple) {
      sortie << static_cast<char>(octet);
    } else {
      sortie << '\\' << static_cast<char>('0' + (octet >> 6U))
             << static_cast<char>('0' + ((octet >> 3U) & 7U))
             << static_cast<char>('0' + (octet & 7U));
    }
  }
  sortie << "\"sv";
}

void ecrireTable(const std::vector<Fichier>& fichiers, const fs::path& sortie) {
  const fs::path provisoire = sortie.string() + ".provisoire";
  {
    std::ofstream flux(provisoire, std::ios::binary | std::ios::trunc);
    flux << "// Generated from the built interface by korvane-generer-table; do not edit.\n"
            "#include \"contenu.hpp\"\n\n"
            "namespace korvane::hote {\nnamespace {\n\n"
            "using namespace std::string_view_literals;\n\n"
            "constexpr EntreeContenu entrees[] = {\n";
    for (const Fichier& fichier : fichiers) {
      flux << "    {";
      ecrireLitteral(flux, fichier.chemin);
      flux << ",\n      ";
      ecrireLitteral(flux, compresser(fichier.octets));
      flux << ",\n      " << fichier.octets.size() << "},\n";
    }
    flux << "};\n\n}  // namespace\n\n"
            "TableContenu tableInterface() noexcept { return entrees; }\n\n"
            "}  // namespace korvane::hote\n";
    if (!flux.flush()) {
      throw std::runtime_error("écriture impossible : " + provisoire.string());
    }
  }
  fs::rename(provisoire, sortie);
}

}  // namespace

int main(int argc, char** argv) {
  const std::span arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() != 3) {
    std::cerr << "usage : korvane-generer-table DOSSIER SORTIE.cpp\n";
    return 2;
  }
  try {
    ecrireTable(lireDossier(arguments[1]), arguments[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvane-generer-table : " << e.what() << '\n';
    return 1;
  }
}
