/*
 * Reads an XLSX package into a DocumentLu of sheets, each a list of rows of trimmed cell texts
 * with their formulas and a few style flags. lireXlsx finds the workbook part through the package
 * relationships, loads the shared strings and cell styles it links to, and reads the 1904-calendar
 * flag. It then walks the sheet list in order, resolving each sheet's relationship id to its part.
 * A fresh LecteurFeuille reads each sheet: it turns values into text by type and style, drops
 * cells covered by merged ranges, and counts rows and columns beyond the read limits.
 */
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "documents/dates.hpp"
#include "documents/formules.hpp"
#include "documents/xml.hpp"
#include "korvane/documents/archive.hpp"
#include "korvane/documents/colonnes.hpp"
#include "korvane/documents/erreurs.hpp"
#include "korvane/documents/lecture.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"

namespace korvane::documents {
namespace {

// The only style facts kept for a cell: a bold font, a solid fill with a colour, a date number
// format, and the alignment indent.
struct StyleCellule {
  bool gras = false;
  bool fond = false;
  bool date = false;
  std::int64_t retrait = 0;
};

// Workbook-wide data shared by every sheet reader. styles is indexed by a cell's s attribute, and
// partagees by the value of a t="s" cell.
struct Classeur {
  std::vector<std::string> partagees;
  std::vector<StyleCellule> styles;
  bool calendrier1904 = false;
};

// chemin holds the sheet's relationship id, not a path; lireXlsx resolves it through the workbook
// relationships.
struct FeuilleClasseur {
  std::string nom;
  bool masquee = false;
  std::string chemin;
};

// Reads leading decimal digits and stops at the first other character, so "12a" gives 12 and "" or
// "-3" give 0. Once the value passes 100,000,000 it stops adding digits, e.g. "1234567890" gives
// 123456789.
std::int64_t entierOuZero(std::string_view texte) {
  std::int64_t valeur = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9' || valeur > 100'000'000) {
      return valeur;
    }
    valeur = valeur * 10 + (c - '0');
  }
  return valeur;
}

// Only "1" and "true" count; "TRUE" reads as false.
bool vrai(std::string_view texte) { return texte == "1" || texte == "true"; }

// A number written plainly with at most 15 significant digits (and 15 digits on each side of the
// point): the double it stands for reads back to the same digits at 15 significant digits, so
// its canonical text is the text itself without its redundant zeros. None for any other text.
std::optional<std::string> nombreCourt(std::string_view brut) {
  const bool negatif = brut.starts_with('-');
  const auto chiffres = brut.substr(negatif ? 1 : 0);
  const auto point = chiffres.find('.');
  auto entiers = chiffres.substr(0, point);
  auto decimales =
      point == std::string_view::npos ? std::string_view{} : chiffres.substr(point + 1);
  const auto sontChiffres = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((entiers.empty() && decimales.empty()) || entiers.size() > 15 || decimales.size() > 15 ||
      !sontChiffres(entiers) || !sontChiffres(decimales)) {
    return std::nullopt;
  }
  // Leading zeros are dropped but one digit is kept, so "000" becomes "0". An empty integer part
  // (".5") stays empty and is written back as 0 below.
  while (entiers.size() > 1 && entiers.front() == '0') {
    entiers.remove_prefix(1);
  }
  while (!decimales.empty() && decimales.back() == '0') {
    decimales.remove_suffix(1);
  }
  // For 0.00120 the trimmed parts are "0" and "0012", so leading decimal zeros are not counted and
  // the count is 2. For 012.50 the parts are "12" and "5", giving 3.
  const auto significatifs =
      entiers == "0"
          ? decimales.size() - std::min(decimales.find_first_not_of('0'), decimales.size())
          : entiers.size() + decimales.size();
  if (significatifs > 15) {
    return std::nullopt;
  }
  std::string texte(entiers.empty() ? "0" : entiers);
  if (!decimales.empty()) {
    texte.append(".").append(decimales);
  }
  // A negative zero such as -0.000 is written as 0.
  if (negatif && texte != "0") {
    texte.insert(0, "-");
  }
  return texte;
}

// An element whose presence means "on" unless its val says otherwise (<b/>, <b val="0"/>).
bool drapeau(const NoeudXml* noeud) {
  if (noeud == nullptr) {
    return false;
  }
  const auto val = attribut(*noeud, "val");
  return val.empty() || vrai(val);
}

// Gives none when the archive has no such entry. The XML is built in place because DocumentXml can
// be neither copied nor moved, and its parse errors propagate from here.
std::optional<DocumentXml> partie(const ArchiveZip& archive, const std::string& chemin) {
  auto texte = archive.lire(chemin);
  if (!texte) {
    return std::nullopt;
  }
  return std::optional<DocumentXml>(std::in_place, std::move(*texte));
}

// Keeps the trailing slash: "xl/workbook.xml" gives "xl/", and a name without a slash gives the
// empty text.
std::string dossierDe(std::string_view chemin) {
  const auto barre = chemin.rfind('/');
  return barre == std::string_view::npos ? std::string() : std::string(chemin.substr(0, barre + 1));
}

// The targets of a part's relationships by id, each with its type's last segment.
struct Relation {
  std::string type;
  std::string cible;
};

// For "xl/workbook.xml" the file read is "xl/_rels/workbook.xml.rels", and for the empty path,
// meaning the package itself, it is "_rels/.rels". External targets are skipped, a later duplicate
// id replaces an earlier one, and a type without a slash is kept whole.
std::unordered_map<std::string, Relation> relations(const ArchiveZip& archive,
                                                    std::string_view chemin) {
  std::unordered_map<std::string, Relation> trouvees;
  const auto dossier = dossierDe(chemin);
  const auto xml =
      partie(archive, dossier + "_rels/" + std::string(chemin.substr(dossier.size())) + ".rels");
  if (!xml || xml->racine() == nullptr) {
    return trouvees;
  }
  for (const auto* r = enfant(*xml->racine(), "Relationship"); r != nullptr;
       r = suivant(*r, "Relationship")) {
    if (attribut(*r, "TargetMode") == "External") {
      continue;
    }
    const auto type = attribut(*r, "Type");
    trouvees.insert_or_assign(std::string(attribut(*r, "Id")),
                              Relation{std::string(type.substr(type.rfind('/') + 1)),
                                       resoudreChemin(dossier, attribut(*r, "Target"))});
  }
  return trouvees;
}

// Concatenates direct t children and the first t of each r run in document order; other children
// are ignored.
std::string texteRiche(const NoeudXml& element) {
  std::string texte;
  for (const auto* n = element.first_node(); n != nullptr; n = n->next_sibling()) {
    if (nomLocal(*n) == "t") {
      texte.append(valeur(*n));
    } else if (nomLocal(*n) == "r") {
      if (const auto* t = enfant(*n, "t")) {
        texte.append(valeur(*t));
      }
    }
  }
  return texte;
}

std::vector<std::string> lirePartagees(const ArchiveZip& archive, const std::string& chemin) {
  std::vector<std::string> textes;
  const auto xml = partie(archive, chemin);
  if (!xml || xml->racine() == nullptr) {
    return textes;
  }
  // Every si element gives one entry, even an empty one, so positions match the indexes that cells
  // use.
  for (const auto* si = enfant(*xml->racine(), "si"); si != nullptr; si = suivant(*si, "si")) {
    textes.push_back(texteRiche(*si));
  }
  return textes;
}

// Collects lire's result for each named element of the container, in order; empty when the
// container is missing.
template <typename Lire>
auto liste(const NoeudXml& racine, std::string_view conteneur, std::string_view element,
           Lire lire) {
  std::vector<decltype(lire(racine))> valeurs;
  if (const auto* c = enfant(racine, conteneur)) {
    for (const auto* e = enfant(*c, element); e != nullptr; e = suivant(*e, element)) {
      valeurs.push_back(lire(*e));
    }
  }
  return valeurs;
}

std::vector<StyleCellule> lireStyles(const ArchiveZip& archive, const std::string& chemin) {
  const auto xml = partie(archive, chemin);
  if (!xml || xml->racine() == nullptr) {
    return {};
  }
  const auto& racine = *xml->racine();
  std::unordered_map<std::int64_t, std::string> formats;
  // Custom number formats by id; a later duplicate id wins.
  for (const auto& [id, code] : liste(racine, "numFmts", "numFmt", [](const NoeudXml& f) {
         return std::pair{entierOuZero(attribut(f, "numFmtId")),
                          std::string(attribut(f, "formatCode"))};
       })) {
    formats.insert_or_assign(id, code);
  }
  // Font and fill tables are indexed by fontId and fillId. Through indice, a negative or
  // out-of-range id reads as not bold or no fill.
  const auto gras =
      liste(racine, "fonts", "font", [](const NoeudXml& f) { return drapeau(enfant(f, "b")); });
  const auto fonds = liste(racine, "fills", "fill", [](const NoeudXml& f) {
    const auto* motif = enfant(f, "patternFill");
    const auto* couleur = motif == nullptr ? nullptr : enfant(*motif, "fgColor");
    // A fill counts only when its pattern is solid and its foreground colour has an rgb or theme
    // attribute.
    return couleur != nullptr && attribut(*motif, "patternType") == "solid" &&
           (!attribut(*couleur, "rgb").empty() || !attribut(*couleur, "theme").empty());
  });
  const auto indice = [](const auto& table, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size() &&
           table[static_cast<std::size_t>(i)];
  };
  // Each xf of cellXfs becomes one StyleCellule at the index that cells name in s. A format id
  // with no custom code is passed to estFormatDate with the empty code.
  return liste(racine, "cellXfs", "xf", [&](const NoeudXml& xf) {
    const auto format = entierOuZero(attribut(xf, "numFmtId"));
    const auto code = formats.find(format);
    const auto* alignement = enfant(xf, "alignment");
    return StyleCellule{
        indice(gras, entierOuZero(attribut(xf, "fontId"))),
        indice(fonds, entierOuZero(attribut(xf, "fillId"))),
        estFormatDate(static_cast<int>(format), code == formats.end() ? "" : code->second),
        alignement == nullptr ? 0 : entierOuZero(attribut(*alignement, "indent"))};
  });
}

// A cell reference "AB12": 0-based column and 1-based row; none when malformed.
struct Position {
  std::int64_t ligne = 0;
  std::int64_t colonne = 0;
};

// Only upper-case letters form the column, and characters after the row digits are ignored, so
// "B3x" reads as row 3. A row of 0 or a missing row gives none.
std::optional<Position> position(std::string_view ref) {
  std::size_t lettres = 0;
  while (lettres < ref.size() && ref[lettres] >= 'A' && ref[lettres] <= 'Z') {
    ++lettres;
  }
  const auto colonne = indexColonne(ref.substr(0, lettres));
  const auto ligne = entierOuZero(ref.substr(lettres));
  if (!colonne || ligne <= 0) {
    return std::nullopt;
  }
  return Position{ligne, *colonne};
}

// The cells a merged range covers other than its top-left one, within the read area.
class Fusions {
 public:
  // A ref without a colon covers a single cell and so marks nothing. A range with a malformed end
  // is skipped.
  Fusions(const NoeudXml& feuille, std::int64_t lignes) : lignes_(lignes) {
    const auto* conteneur = enfant(feuille, "mergeCells");
    for (const auto* m = conteneur == nullptr ? nullptr : enfant(*conteneur, "mergeCell");
         m != nullptr; m = suivant(*m, "mergeCell")) {
      const auto ref = attribut(*m, "ref");
      const auto deuxPoints = ref.find(':');
      const auto debut = position(ref.substr(0, deuxPoints));
      const auto fin =
          deuxPoints == std::string_view::npos ? debut : position(ref.substr(deuxPoints + 1));
      if (debut && fin) {
        couvrir(*debut, *fin);
      }
    }
  }

  // Until some range is marked the table stays empty, and every cell reads as not covered.
  [[nodiscard]] bool couverte(std::int64_t ligne, std::int64_t colonne) const {
    return !couvertes_.empty() && couvertes_[index(ligne, colonne)];
  }

 private:
  void couvrir(Position debut, Position fin) {
    if (couvertes_.empty()) {
      // One flag per cell of the whole read area (lignes_ rows by colonnesMaxFeuille columns),
      // allocated at the first range only.
      couvertes_.assign(static_cast<std::size_t>(lignes_ * colonnesMaxFeuille), false);
    }
    // Ranges are clipped to the area, and the top-left cell is never marked. E.g. A1:B2 marks B1,
    // A2 and B2.
    for (auto l = debut.ligne; l <= std::min(fin.ligne, lignes_); ++l) {
      for (auto c = debut.colonne; c <= std::min(fin.colonne, colonnesMaxFeuille - 1); ++c) {
        if (l != debut.ligne || c != debut.colonne) {
          couvertes_[index(l, c)] = true;
        }
      }
    }
  }
  // Row-major, with rows 1-based and columns 0-based: row 2, column 3 lands at colonnesMaxFeuille
  // + 3.
  [[nodiscard]] static std::size_t index(std::int64_t ligne, std::int64_t colonne) {
    return static_cast<std::size_t>((ligne - 1) * colonnesMaxFeuille + colonne);
  }

  std::int64_t lignes_;
  std::vector<bool> couvertes_;
};

class LecteurFeuille {
 public:
  explicit LecteurFeuille(const Classeur& classeur) : classeur_(classeur) {}

  void lire(const NoeudXml& racine, FeuilleDocument& feuille) {
    const auto* donnees = enfant(racine, "sheetData");
    if (donnees == nullptr) {
      return;
    }
    const Fusions fusions(racine, lignesMaxFeuille);
    std::int64_t numero = 0;
    std::int64_t colonnesLues = 0;
    std::int64_t derniereColonne = 0;
    for (const auto* row = enfant(*donnees, "row"); row != nullptr; row = suivant(*row, "row")) {
      const auto r = entierOuZero(attribut(*row, "r"));
      // A row without a usable r continues from the previous number; a cell without a valid r
      // likewise takes the next column.
      numero = r > 0 ? r : numero + 1;
      LigneLue ligne{numero, {}};
      bool valeurDelaissee = false;
      std::int64_t colonne = -1;
      for (const auto* c = enfant(*row, "c"); c != nullptr; c = suivant(*c, "c")) {
        const auto ref = position(attribut(*c, "r"));
        colonne = ref ? ref->colonne : colonne + 1;
        // Only cells with a value, an inline string or a formula widen derniereColonne, even
        // beyond the column limit, which is how colonnesNonLues is measured.
        const bool contenu =
            enfant(*c, "v") != nullptr || enfant(*c, "is") != nullptr || enfant(*c, "f") != nullptr;
        if (contenu) {
          derniereColonne = std::max(derniereColonne, colonne + 1);
        }
        if (numero > lignesMaxFeuille || colonne >= colonnesMaxFeuille) {
          // A row past the limit is counted once in lignesNonLues, and only if one of its cells
          // has content.
          valeurDelaissee = valeurDelaissee || (contenu && numero > lignesMaxFeuille);
          continue;
        }
        // Empty cells within limits still widen the sheet, so a styled blank in column D makes it
        // four columns wide.
        colonnesLues = std::max(colonnesLues, colonne + 1);
        auto cellule = lireCellule(*c, numero, colonne);
        // The cell is read even when covered, so a shared formula master inside a merged range is
        // still recorded for later cells.
        if (cellule && !fusions.couverte(numero, colonne)) {
          // The vector grows to the cell's column, so each index is a column and gaps stay empty.
          ligne.cellules.resize(static_cast<std::size_t>(colonne + 1));
          ligne.cellules[static_cast<std::size_t>(colonne)] = std::move(cellule);
        }
      }
      if (valeurDelaissee) {
        ++feuille.lignesNonLues;
      }
      // Rows with no kept cell are dropped entirely.
      if (!ligne.cellules.empty()) {
        feuille.lignes.push_back(std::move(ligne));
      }
    }
    // Rows are listed by number, whatever order the part gives them in.
    const auto parNumero = [](const LigneLue& a, const LigneLue& b) { return a.n < b.n; };
    // stable_sort keeps duplicate row numbers in their part order, and the check skips sorting
    // parts that are already ordered.
    if (!std::is_sorted(feuille.lignes.begin(), feuille.lignes.end(), parNumero)) {
      std::stable_sort(feuille.lignes.begin(), feuille.lignes.end(), parNumero);
    }
    feuille.nbColonnes = colonnesLues;
    // E.g. content whose last 0-based column is colonnesMaxFeuille + 1 gives 2 unread columns.
    feuille.colonnesNonLues = std::max<std::int64_t>(derniereColonne - colonnesMaxFeuille, 0);
  }

 private:
  // A shared formula's master text and the cell it was written for, kept under its si in
  // partagees_.
  struct Partagee {
    std::string formule;
    std::int64_t ligne;
    std::int64_t colonne;
  };

  // A plain formula is returned as written, or none if it is empty. A shared one with text is a
  // master: it is recorded under its si, replacing any earlier one, and returned. A shared one
  // without text is derived by the offset between cells: master A1+1 at row 2, column 0, read at
  // row 5, column 1, gives B4+1. An unknown si gives none.
  std::optional<std::string> formule(const NoeudXml& f, std::int64_t ligne, std::int64_t colonne) {
    const auto texte = valeur(f);
    if (attribut(f, "t") != "shared") {
      return texte.empty() ? std::nullopt : std::optional<std::string>(texte);
    }
    const std::string si(attribut(f, "si"));
    if (!texte.empty()) {
      partagees_.insert_or_assign(si, Partagee{std::string(texte), ligne, colonne});
      return std::string(texte);
    }
    const auto maitre = partagees_.find(si);
    if (maitre == partagees_.end()) {
      return std::nullopt;
    }
    return decalerFormule(maitre->second.formule, ligne - maitre->second.ligne,
                          colonne - maitre->second.colonne);
  }

  // s indexes the shared strings, where an empty or out-of-range index gives the empty text. str
  // and e are taken as written, b gives 1 or 0, d keeps its first ten characters, and inlineStr
  // reads is. Any other type is treated as a number.
  [[nodiscard]] std::string texte(const NoeudXml& c, const StyleCellule& style) const {
    const auto type = attribut(c, "t");
    if (type == "inlineStr") {
      const auto* riche = enfant(c, "is");
      return riche == nullptr ? std::string() : texteRiche(*riche);
    }
    const auto* v = enfant(c, "v");
    if (v == nullptr) {
      return {};
    }
    const auto brut = valeur(*v);
    if (type == "s") {
      const auto i = static_cast<std::size_t>(entierOuZero(brut));
      return brut.empty() || i >= classeur_.partagees.size() ? std::string()
                                                             : classeur_.partagees[i];
    }
    if (type == "str" || type == "e") {
      return std::string(brut);
    }
    if (type == "b") {
      return vrai(brut) ? "1" : "0";
    }
    if (type == "d") {
      return std::string(brut.substr(0, 10));
    }
    if (brut.empty()) {
      return {};
    }
    if (!style.date) {
      // A plain short number keeps its own digits, e.g. "1.50" gives 1.5. "1E-3" has no short form
      // and goes to nombreEcritEnTexte.
      auto court = nombreCourt(brut);
      return court ? std::move(*court) : valeurs::nombreEcritEnTexte(brut);
    }
    // The parser leaves element texts terminated in place.
    return texteDate(std::strtod(v->value(), nullptr), classeur_.calendrier1904);
  }

  std::optional<CelluleLue> lireCellule(const NoeudXml& c, std::int64_t ligne,
                                        std::int64_t colonne) {
    const auto s = static_cast<std::size_t>(entierOuZero(attribut(c, "s")));
    // A missing or out-of-range style index falls back to no bold, no fill, not a date and no
    // indent.
    const StyleCellule style = s < classeur_.styles.size() ? classeur_.styles[s] : StyleCellule{};
    const auto* f = enfant(c, "f");
    auto formuleLue = f == nullptr ? std::nullopt : formule(*f, ligne, colonne);
    std::string v(valeurs::rognerTexte(texte(c, style)));
    // Text is trimmed first, so a whitespace-only cell without a formula gives none.
    if (v.empty() && !formuleLue) {
      return std::nullopt;
    }
    return CelluleLue{std::move(v), std::move(formuleLue), style.gras, style.fond, style.retrait};
  }

  // A reference, so the Classeur must outlive the reader; lireXlsx uses each reader as a
  // temporary.
  const Classeur& classeur_;
  // Masters seen so far in this sheet only, so a cell whose master comes later in the part gets no
  // formula.
  std::unordered_map<std::string, Partagee> partagees_;
};

std::string cheminClasseur(const ArchiveZip& archive) {
  // The package relationships name the workbook by the officeDocument type; without one,
  // xl/workbook.xml is tried.
  for (const auto& [id, relation] : relations(archive, "")) {
    if (relation.type == "officeDocument") {
      return relation.cible;
    }
  }
  return "xl/workbook.xml";
}

}  // namespace

DocumentLu lireXlsx(std::span<const std::uint8_t> octets) {
  const ArchiveZip archive(octets);
  const auto chemin = cheminClasseur(archive);
  const auto xml = partie(archive, chemin);
  if (!xml || xml->racine() == nullptr) {
    // Errors from DocumentXml while reading the part pass through unchanged.
    throw ErreurDocument("archive_illisible", "classeur sans partie " + chemin);
  }
  const auto liens = relations(archive, chemin);
  Classeur classeur;
  // Only the sharedStrings and styles relationships are read. If several share a type, the last
  // one met in the map's unspecified order wins.
  for (const auto& [id, relation] : liens) {
    if (relation.type == "sharedStrings") {
      classeur.partagees = lirePartagees(archive, relation.cible);
    } else if (relation.type == "styles") {
      classeur.styles = lireStyles(archive, relation.cible);
    }
  }
  const auto& racine = *xml->racine();
  if (const auto* proprietes = enfant(racine, "workbookPr")) {
    classeur.calendrier1904 = vrai(attribut(*proprietes, "date1904"));
  }
  DocumentLu document{FormatDocument::xlsx, {}};
  // Sheets keep the order of the sheets list. Any state other than empty or visible marks a sheet
  // hidden.
  for (const auto& f : liste(racine, "sheets", "sheet", [](const NoeudXml& s) {
         return FeuilleClasseur{std::string(attribut(s, "name")),
                                !attribut(s, "state").empty() && attribut(s, "state") != "visible",
                                std::string(attribut(s, "id"))};
       })) {
    const auto lien = liens.find(f.chemin);
    // A sheet whose id has no relationship, or has one of another type, is left out of the
    // document.
    if (lien == liens.end() || lien->second.type != "worksheet") {
      continue;
    }
    FeuilleDocument feuille{f.nom, f.masquee, {}, 0, 0, 0};
    // A worksheet whose part is missing is still listed, with no rows.
    if (const auto xmlFeuille = partie(archive, lien->second.cible);
        xmlFeuille && xmlFeuille->racine() != nullptr) {
      LecteurFeuille(classeur).lire(*xmlFeuille->racine(), feuille);
    }
    document.feuilles.push_back(std::move(feuille));
  }
  return document;
}

}  // namespace korvane::documents
