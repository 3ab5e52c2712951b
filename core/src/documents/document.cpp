/*
 * Writes a read document as JSON text by hand and reads one cell back from the parsed form of that
 * text. The output holds the format, then each sheet with its name, hidden flag, counts and rows.
 * Each row holds its number n and its cells; an empty cell is null, and cell fields that are
 * false, zero or absent are left out. ecrireTexte escapes strings and replaces undecodable bytes
 * with U+FFFD. lireCellule binary-searches the row and indexes the cell by column letters. A
 * missing sheet, row or cell gives null, while a wrongly shaped document throws EntreeInvalide.
 */
#include "korvane/documents/document.hpp"

#include <algorithm>

#include "korvane/appel/registre.hpp"
#include "korvane/documents/colonnes.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::documents {

std::string_view nomFormat(FormatDocument format) {
  switch (format) {
    case FormatDocument::pdf:
      return "pdf";
    case FormatDocument::xls:
      return "xls";
    case FormatDocument::xlsx:
      return "xlsx";
    case FormatDocument::docx:
      return "docx";
    case FormatDocument::inconnu:
      break;
  }
  return "inconnu";
}

namespace {

constexpr std::string_view chiffresHexa = "0123456789abcdef";

// Runs of plain ASCII are copied whole; only quotes, backslashes, control characters and
// bytes that start no UTF-8 sequence are rewritten.
void ecrireTexte(std::string& sortie, std::string_view texte) {
  sortie.push_back('"');
  std::size_t debut = 0;
  for (std::size_t position = 0; position < texte.size();) {
    const auto octet = static_cast<unsigned char>(texte[position]);
    if (octet >= 0x80) {
      const auto caractere = valeurs::caractereA(texte, position);
      // caractereA yields U+FFFD both for bytes that do not decode and for a real encoded U+FFFD;
      // only the former are replaced.
      const bool illisible =
          caractere.point == 0xFFFD && texte.substr(position, 3) != "\xEF\xBF\xBD";
      if (illisible) {
        sortie.append(texte.substr(debut, position - debut)).append("\uFFFD");
      }
      position += caractere.taille;
      // A valid multibyte character stays in the pending run and is copied with the ASCII around
      // it.
      debut = illisible ? position : debut;
      continue;
    }
    if (octet >= 0x20 && octet != '"' && octet != '\\') {
      ++position;
      continue;
    }
    sortie.append(texte.substr(debut, position - debut));
    if (octet < 0x20) {
      sortie.append("\\u00");
      sortie.push_back(chiffresHexa[octet >> 4]);
      sortie.push_back(chiffresHexa[octet & 0xF]);
    } else {
      // Only a quote or a backslash reaches here; each gets a backslash before it.
      sortie.push_back('\\');
      sortie.push_back(static_cast<char>(octet));
    }
    debut = ++position;
  }
  sortie.append(texte.substr(debut));
  sortie.push_back('"');
}

void ecrireCellule(std::string& sortie, const CelluleLue& cellule) {
  sortie.append(R"({"v":)");
  ecrireTexte(sortie, cellule.v);
  if (cellule.f) {
    sortie.append(R"(,"f":)");
    ecrireTexte(sortie, *cellule.f);
  }
  if (cellule.gras) {
    sortie.append(R"(,"gras":true)");
  }
  if (cellule.fond) {
    sortie.append(R"(,"fond":true)");
  }
  if (cellule.retrait != 0) {
    sortie.append(R"(,"retrait":)").append(std::to_string(cellule.retrait));
  }
  sortie.push_back('}');
}

void ecrireFeuille(std::string& sortie, const FeuilleDocument& feuille) {
  sortie.append(R"({"nom":)");
  ecrireTexte(sortie, feuille.nom);
  sortie.append(R"(,"masquee":)").append(feuille.masquee ? "true" : "false");
  sortie.append(R"(,"nbColonnes":)").append(std::to_string(feuille.nbColonnes));
  sortie.append(R"(,"lignesNonLues":)").append(std::to_string(feuille.lignesNonLues));
  sortie.append(R"(,"colonnesNonLues":)").append(std::to_string(feuille.colonnesNonLues));
  sortie.append(R"(,"lignes":[)");
  for (std::size_t i = 0; i < feuille.lignes.size(); ++i) {
    const auto& ligne = feuille.lignes[i];
    // Every row but the first is preceded by a comma.
    sortie.append(i == 0 ? R"({"n":)" : R"(,{"n":)").append(std::to_string(ligne.n));
    sortie.append(R"(,"cellules":[)");
    for (std::size_t j = 0; j < ligne.cellules.size(); ++j) {
      if (j > 0) {
        sortie.push_back(',');
      }
      // An empty optional cell is written as null, which keeps later cells at their column index.
      if (ligne.cellules[j]) {
        ecrireCellule(sortie, *ligne.cellules[j]);
      } else {
        sortie.append("null");
      }
    }
    sortie.append("]}");
  }
  sortie.append("]}");
}

}  // namespace

std::string documentEnJson(const DocumentLu& document) {
  std::string sortie = R"({"format":")";
  sortie.append(nomFormat(document.format)).append(R"(","feuilles":[)");
  for (std::size_t i = 0; i < document.feuilles.size(); ++i) {
    if (i > 0) {
      sortie.push_back(',');
    }
    ecrireFeuille(sortie, document.feuilles[i]);
  }
  sortie.append("]}");
  return sortie;
}

nlohmann::json lireCellule(const nlohmann::json& document, std::int64_t feuille, std::int64_t n,
                           std::string_view lettres) {
  // Letters are checked before the document, so bad letters throw even when the sheet is absent.
  const auto colonne = indexColonne(lettres);
  if (!colonne) {
    throw appel::EntreeInvalide("colonne", "lettres de colonne attendues");
  }
  const auto& feuilles = appel::champ(document, "feuilles");
  if (!feuilles.is_array()) {
    throw appel::EntreeInvalide("feuilles", "liste attendue");
  }
  // A sheet index out of range, negative included, gives null rather than an error.
  if (feuille < 0 || static_cast<std::size_t>(feuille) >= feuilles.size()) {
    return nullptr;
  }
  const auto& lignes = appel::champ(feuilles[static_cast<std::size_t>(feuille)], "lignes");
  if (!lignes.is_array()) {
    throw appel::EntreeInvalide("lignes", "liste attendue");
  }
  // Rows are listed in increasing order of their numbers.
  const auto ligne = std::lower_bound(
      lignes.begin(), lignes.end(), n,
      [](const nlohmann::json& l, std::int64_t numero) { return appel::entier(l, "n") < numero; });
  // lower_bound lands on the first row numbered n or more; a different number means the row was
  // not kept.
  if (ligne == lignes.end() || appel::entier(*ligne, "n") != n) {
    return nullptr;
  }
  const auto& cellules = appel::champ(*ligne, "cellules");
  // A column past the end of the row's cells is an empty cell, hence null.
  if (!cellules.is_array() || static_cast<std::size_t>(*colonne) >= cellules.size()) {
    return nullptr;
  }
  return cellules[static_cast<std::size_t>(*colonne)];
}

}  // namespace korvane::documents
