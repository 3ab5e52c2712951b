/*
 * Moves a formula's relative references by a row and column offset and copies everything else
 * unchanged. decalerFormule scans left to right and copies quoted texts and bracketed parts whole.
 * At each word start it asks reference for a cell, whole-column or whole-row reference. reference
 * reads the parts with partie, checks them against the workbook limits and shifts only the parts
 * without $. Any other word is copied whole.
 */
#include "documents/formules.hpp"

#include <optional>

#include "korvane/documents/colonnes.hpp"

namespace korvane::documents {
namespace {

// Workbook limits that a reference must fall within: a 0-based column index below 16,384 and a row
// number up to 1,048,576.
constexpr std::int64_t colonnesClasseur = 16'384;
constexpr std::int64_t lignesClasseur = 1'048'576;

bool estLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool estChiffre(char c) { return c >= '0' && c <= '9'; }
bool estMot(char c) { return estLettre(c) || estChiffre(c) || c == '_' || c == '.'; }

// A column part ("$AB") or a row part ("$12") starting at `position`.
struct Partie {
  bool fixe = false;
  std::string_view texte;  // letters or digits, without "$"
  std::size_t fin = 0;
};

// Reads an optional $ and then a run of letters (at most three) or of digits. Gives none when the
// run is empty or too long, e.g. for "$" alone or for "ABCD".
std::optional<Partie> partie(std::string_view formule, std::size_t position, bool lettres) {
  Partie lue;
  if (position < formule.size() && formule[position] == '$') {
    lue.fixe = true;
    ++position;
  }
  const auto debut = position;
  while (position < formule.size() &&
         (lettres ? estLettre(formule[position]) : estChiffre(formule[position]))) {
    ++position;
  }
  if (position == debut || (lettres && position - debut > 3)) {
    return std::nullopt;
  }
  lue.texte = formule.substr(debut, position - debut);
  lue.fin = position;
  return lue;
}

std::string colonneDecalee(const Partie& p, std::int64_t decalage) {
  const auto index = indexColonne(p.texte).value_or(0);
  // E.g. B shifted by 2 columns gives D, while $B stays $B.
  return (p.fixe ? "$" : "") + lettreColonne(p.fixe ? index : index + decalage);
}

std::string ligneDecalee(const Partie& p, std::int64_t decalage) {
  const auto numero = std::stoll(std::string(p.texte));
  return (p.fixe ? "$" : "") + std::to_string(p.fixe ? numero : numero + decalage);
}

bool colonneValide(const Partie& p) {
  const auto index = indexColonne(p.texte);
  return index && *index < colonnesClasseur;
}

bool ligneValide(const Partie& p) {
  // The length test comes before stoll, so a long digit run cannot overflow it. A leading zero, as
  // in A01 or row 0, is refused.
  return p.texte.size() <= 7 && p.texte.front() != '0' &&
         std::stoll(std::string(p.texte)) <= lignesClasseur;
}

// A reference token at `position` (not inside a word): its moved text and its end.
std::optional<std::pair<std::string, std::size_t>> reference(std::string_view formule,
                                                             std::size_t position,
                                                             std::int64_t lignes,
                                                             std::int64_t colonnes) {
  // A candidate followed by a word character, (, ! or [ belongs to something longer, such as the
  // function LOG10( or a sheet prefix, and is left alone.
  const auto suiviDeMot = [&](std::size_t fin) {
    return fin < formule.size() && (estMot(formule[fin]) || formule[fin] == '(' ||
                                    formule[fin] == '!' || formule[fin] == '[');
  };
  if (const auto colonne = partie(formule, position, true); colonne && colonneValide(*colonne)) {
    if (const auto ligne = partie(formule, colonne->fin, false);
        ligne && ligneValide(*ligne) && !suiviDeMot(ligne->fin)) {
      return std::pair{colonneDecalee(*colonne, colonnes) + ligneDecalee(*ligne, lignes),
                       ligne->fin};
    }
    // A whole-column range: A:C.
    if (colonne->fin < formule.size() && formule[colonne->fin] == ':') {
      if (const auto autre = partie(formule, colonne->fin + 1, true);
          autre && colonneValide(*autre) && !suiviDeMot(autre->fin)) {
        return std::pair{
            colonneDecalee(*colonne, colonnes) + ":" + colonneDecalee(*autre, colonnes),
            autre->fin};
      }
    }
    return std::nullopt;
  }
  // A whole-row range: 1:3.
  if (const auto ligne = partie(formule, position, false);
      ligne && ligneValide(*ligne) && ligne->fin < formule.size() && formule[ligne->fin] == ':') {
    if (const auto autre = partie(formule, ligne->fin + 1, false);
        autre && ligneValide(*autre) && !suiviDeMot(autre->fin)) {
      return std::pair{ligneDecalee(*ligne, lignes) + ":" + ligneDecalee(*autre, lignes),
                       autre->fin};
    }
  }
  return std::nullopt;
}

std::size_t finCitation(std::string_view formule, std::size_t position, char guillemet) {
  // A doubled quote stands for itself inside the quotes.
  for (auto i = position + 1; i < formule.size(); ++i) {
    // Returns the index just past the closing quote, or the formula's end when the quote is never
    // closed. In 'it''s' the doubled quote is skipped.
    if (formule[i] == guillemet) {
      if (i + 1 < formule.size() && formule[i + 1] == guillemet) {
        ++i;
      } else {
        return i + 1;
      }
    }
  }
  return formule.size();
}

}  // namespace

std::string decalerFormule(std::string_view formule, std::int64_t lignes, std::int64_t colonnes) {
  std::string resultat;
  resultat.reserve(formule.size());
  std::size_t position = 0;
  while (position < formule.size()) {
    const char c = formule[position];
    // Double quotes delimit texts and single quotes delimit sheet names. In 'A1'!B2 the sheet name
    // is copied as is, while B2 still moves.
    if (c == '"' || c == '\'') {
      const auto fin = finCitation(formule, position, c);
      resultat.append(formule.substr(position, fin - position));
      position = fin;
      continue;
    }
    // Copied up to the first ], or to the end when there is none.
    if (c == '[') {
      const auto fin = formule.find(']', position);
      const auto bout = fin == std::string_view::npos ? formule.size() : fin + 1;
      resultat.append(formule.substr(position, bout - position));
      position = bout;
      continue;
    }
    // References start only after a non-word character, so TABA1 is never read from its middle. At
    // its start, four letters fail the column test and the whole word is copied.
    const bool debutDeMot = position == 0 || !estMot(formule[position - 1]);
    if (debutDeMot && (c == '$' || estLettre(c) || estChiffre(c))) {
      if (const auto trouvee = reference(formule, position, lignes, colonnes)) {
        resultat.append(trouvee->first);
        position = trouvee->second;
        continue;
      }
    }
    // Not a reference: copy the whole word so that its tail is not taken for one.
    auto fin = position + 1;
    // Words run over $, so a failed candidate such as A$1x is copied whole. Any other character is
    // copied alone.
    if (estMot(c) || c == '$') {
      while (fin < formule.size() && (estMot(formule[fin]) || formule[fin] == '$')) {
        ++fin;
      }
    }
    resultat.append(formule.substr(position, fin - position));
    position = fin;
  }
  return resultat;
}

}  // namespace korvane::documents
