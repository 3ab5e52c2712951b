/*
 * Exposes the documents module through two name-to-handler tables. One holds calls that take and
 * return JSON: column letters to index and back, and reading one cell of a document already read.
 * The other holds readers that take raw bytes and return JSON text: format detection, reading any
 * document, or forcing xlsx or docx reading. appelsDocuments and appelsOctets return spans over
 * these constexpr arrays, which live for the whole program.
 */
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/documents/colonnes.hpp"
#include "korvane/documents/document.hpp"
#include "korvane/documents/lecture.hpp"

namespace korvane::appel {
namespace {

Json appelLettreColonne(const Json& entree) {
  return documents::lettreColonne(entier(entree, "index"));
}

Json appelIndexColonne(const Json& entree) {
  const auto index = documents::indexColonne(texte(entree, "lettres"));
  // Letters that name no column give JSON null rather than an error.
  return index ? Json(*index) : Json(nullptr);
}

// {document (a read document), feuille (index), n (row number), colonne (letters)}.
Json appelLireCellule(const Json& entree) {
  return documents::lireCellule(champ(entree, "document"), entier(entree, "feuille"),
                                entier(entree, "n"), texte(entree, "colonne"));
}

constexpr std::array appels{
    Appel{"indexColonne", appelIndexColonne},
    Appel{"lettreColonne", appelLettreColonne},
    Appel{"lireCellule", appelLireCellule},
};

std::string lireDetecterFormat(std::span<const std::uint8_t> octets) {
  // The format name is dumped as a JSON string (for example "xlsx" with its quotes), so every byte
  // reader returns JSON text.
  return Json(documents::nomFormat(documents::detecterFormat(octets))).dump();
}
std::string lireDocument(std::span<const std::uint8_t> octets) {
  return documents::documentEnJson(documents::lireDocument(octets));
}
std::string lireXlsx(std::span<const std::uint8_t> octets) {
  return documents::documentEnJson(documents::lireXlsx(octets));
}
std::string lireDocx(std::span<const std::uint8_t> octets) {
  return documents::documentEnJson(documents::lireDocx(octets));
}

constexpr std::array lecteurs{
    AppelOctets{"detecterFormat", lireDetecterFormat},
    AppelOctets{"lireDocument", lireDocument},
    AppelOctets{"lireDocx", lireDocx},
    AppelOctets{"lireXlsx", lireXlsx},
};

}  // namespace

std::span<const Appel> appelsDocuments() { return appels; }
std::span<const AppelOctets> appelsOctets() { return lecteurs; }

}  // namespace korvane::appel
