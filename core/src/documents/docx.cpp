/*
 * Reads the tables of a Word document as sheets. It opens the archive, parses word/document.xml
 * and collects every tbl element in document order, nested ones included; each becomes a sheet
 * named "Tableau N". Each cell's text is gathered with its bold and shading marks and its
 * whitespace collapsed; an empty cell is null. A row with no text is dropped but still counted.
 * Without the document part, or with no root, the result has no sheets.
 */
#include <algorithm>

#include "documents/xml.hpp"
#include "korvane/documents/archive.hpp"
#include "korvane/documents/lecture.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::documents {
namespace {

bool estHexadecimal(char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// A fill of six hexadecimal digits other than white.
bool estFond(std::string_view remplissage) {
  if (remplissage.size() != 6 ||
      !std::all_of(remplissage.begin(), remplissage.end(), estHexadecimal)) {
    return false;
  }
  return !std::all_of(remplissage.begin(), remplissage.end(),
                      [](char c) { return (c | 0x20) == 'f'; });
}

struct Contenu {
  std::string texte;
  bool gras = false;
  bool fond = false;
};

// The text and marks of a table cell, from every element it holds in document order.
void parcourir(const NoeudXml& noeud, Contenu& contenu) {
  for (const auto* n = noeud.first_node(); n != nullptr; n = n->next_sibling()) {
    const auto nom = nomLocal(*n);
    if (nom == "t") {
      contenu.texte.append(valeur(*n));
    } else if (nom == "tab" || nom == "br") {
      contenu.texte.push_back(' ');
    } else if (nom == "b") {
      const auto val = attribut(*n, "val");
      // A bold element with no val, "1" or "true" sets bold; once set, a later "0" does not clear
      // it.
      contenu.gras = contenu.gras || val.empty() || val == "1" || val == "true";
    } else if (nom == "shd") {
      contenu.fond = contenu.fond || estFond(attribut(*n, "fill"));
    }
    // Recursion reaches every descendant, so the text of a nested table also joins the outer
    // cell's text.
    parcourir(*n, contenu);
    if (nom == "p") {
      // The space after each paragraph keeps the text of two paragraphs from running together.
      contenu.texte.push_back(' ');
    }
  }
}

// Runs of whitespace made one space, trimmed.
std::string espacesReduits(std::string_view texte) {
  std::string reduit;
  bool blanc = false;
  for (std::size_t position = 0; position < texte.size();) {
    const auto caractere = valeurs::caractereA(texte, position);
    if (valeurs::estBlanc(caractere.point)) {
      blanc = true;
    } else {
      if (blanc && !reduit.empty()) {
        reduit.push_back(' ');
      }
      blanc = false;
      reduit.append(texte.substr(position, caractere.taille));
    }
    position += caractere.taille;
  }
  return reduit;
}

FeuilleDocument lireTableau(const NoeudXml& tableau, std::size_t rang) {
  FeuilleDocument feuille{"Tableau " + std::to_string(rang), false, {}, 0, 0, 0};
  std::int64_t numero = 0;
  for (const auto* tr = enfant(tableau, "tr"); tr != nullptr; tr = suivant(*tr, "tr")) {
    // numero counts every row, dropped ones too, so n keeps the row's place in the table.
    LigneLue ligne{++numero, {}};
    bool remplie = false;
    for (const auto* tc = enfant(*tr, "tc"); tc != nullptr; tc = suivant(*tc, "tc")) {
      Contenu contenu;
      parcourir(*tc, contenu);
      auto texte = espacesReduits(contenu.texte);
      if (texte.empty()) {
        ligne.cellules.emplace_back();
        continue;
      }
      remplie = true;
      ligne.cellules.emplace_back(
          CelluleLue{std::move(texte), std::nullopt, contenu.gras, contenu.fond, 0});
    }
    // The width counts rows that are dropped as well.
    feuille.nbColonnes =
        std::max(feuille.nbColonnes, static_cast<std::int64_t>(ligne.cellules.size()));
    if (remplie) {
      feuille.lignes.push_back(std::move(ligne));
    }
  }
  return feuille;
}

// Every table in document order, those nested in a cell after the table that holds them.
void tableaux(const NoeudXml& noeud, std::vector<const NoeudXml*>& trouves) {
  // A table is recorded before its children are searched, so a nested table follows the table that
  // holds it.
  for (const auto* n = noeud.first_node(); n != nullptr; n = n->next_sibling()) {
    if (nomLocal(*n) == "tbl") {
      trouves.push_back(n);
    }
    tableaux(*n, trouves);
  }
}

}  // namespace

DocumentLu lireDocx(std::span<const std::uint8_t> octets) {
  const ArchiveZip archive(octets);
  DocumentLu document{FormatDocument::docx, {}};
  auto texte = archive.lire("word/document.xml");
  if (!texte) {
    return document;
  }
  const DocumentXml xml(std::move(*texte));
  if (xml.racine() == nullptr) {
    return document;
  }
  std::vector<const NoeudXml*> trouves;
  tableaux(*xml.racine(), trouves);
  for (std::size_t i = 0; i < trouves.size(); ++i) {
    document.feuilles.push_back(lireTableau(*trouves[i], i + 1));
  }
  return document;
}

}  // namespace korvane::documents
