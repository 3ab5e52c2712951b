// The office readers on fixtures written by tests/documents/fixtures.py and on the workbooks and
// documents Debian's R packages ship.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "korvane/appel/appel.hpp"
#include "korvane/documents/document.hpp"

namespace {

using nlohmann::json;

// Reads the whole file as bytes. If the path cannot be opened, the stream is left failed and the
// vector comes back empty instead of raising an error, so the reader then sees empty input.
std::vector<std::uint8_t> octets(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Goes through the same byte door the bindings use and parses its JSON answer, so each test checks
// the "ok"/"resultat"/"erreur" envelope rather than internal structures. `lecteur` picks the
// function; the default reads xlsx, docx and pdf alike, as the tests below show.
json lire(const std::vector<std::uint8_t>& contenu, std::string_view lecteur = "lireDocument") {
  return json::parse(korvane::appel::appelerOctets(lecteur, contenu));
}

json lireFixture(const std::string& nom, std::string_view lecteur = "lireDocument") {
  return lire(octets(std::filesystem::path(KORVANE_FIXTURES_DOCUMENTS) / nom), lecteur);
}

// `at` throws on a missing key or index, so a sheet that was not read fails the test instead of
// yielding a null.
json feuille(const json& lu, std::size_t index) {
  return lu.at("resultat").at("feuilles").at(index);
}

// The cell texts of a sheet's rows: {n, [v or ""]}.
std::vector<std::pair<int, std::vector<std::string>>> textes(const json& f) {
  std::vector<std::pair<int, std::vector<std::string>>> lignes;
  for (const auto& ligne : f.at("lignes")) {
    std::vector<std::string> cellules;
    for (const auto& c : ligne.at("cellules")) {
      // A null entry is an empty slot kept so that later cells stay at their column positions; it
      // becomes "" so rows compare as plain text vectors.
      cellules.push_back(c.is_null() ? "" : c.at("v").get<std::string>());
    }
    lignes.emplace_back(ligne.at("n").get<int>(), cellules);
  }
  return lignes;
}

// Each hostile fixture must be refused with its own cause code. `value` with a JSON pointer gives
// "" when no code is present, so a missing code fails the comparison instead of throwing.
TEST(Documents, RefuseLesFichiersHostilesAvecUnCodeParCause) {
  const std::vector<std::pair<std::string, std::string>> cas{
      {"doctype.xlsx", "xml_doctype"},
      {"profond.xlsx", "xml_trop_profond"},
      {"evasion.xlsx", "chemin_hors_archive"},
      {"nom_evade.xlsx", "chemin_hors_archive"},
      {"entrees.xlsx", "archive_trop_d_entrees"},
      {"taux.xlsx", "archive_taux_compression"},
      {"trop_grande.xlsx", "archive_trop_grande"},
      {"texte.xlsx", "format_inconnu"},
  };
  for (const auto& [fichier, code] : cas) {
    const auto lu = lireFixture(fichier);
    EXPECT_FALSE(lu.at("ok")) << fichier;
    EXPECT_EQ(lu.value("/erreur/code"_json_pointer, ""), code) << fichier;
  }
}

TEST(Documents, RefuseUnClasseurXlsEtDitLeFormat) {
  // These ten bytes must be answered with format_xls and a message naming the format rather than
  // format_inconnu. A PDF header, by contrast, is not refused: it gives format "pdf" with no
  // sheets.
  const std::vector<std::uint8_t> xls{208, 207, 17, 224, 161, 177, 26, 225, 0, 0};
  const auto lu = lire(xls);
  EXPECT_EQ(lu.at("erreur").at("code"), "format_xls");
  EXPECT_EQ(lu.at("erreur").at("message"), "Format non pris en charge : xls");
  EXPECT_EQ(lire({'%', 'P', 'D', 'F', '-'}).at("resultat"),
            json::parse(R"({"format":"pdf","feuilles":[]})"));
}

TEST(Documents, ReconnaitUnClasseurParSaFinQuandSonDebutNeLeNommePas) {
  std::vector<std::uint8_t> contenu{'P', 'K', 3, 4};
  // The content opens like a zip archive and is padded with 'x' to 4,100,000 bytes, with the
  // workbook part name appended after the padding. Detection must still answer xlsx, so it has to
  // look at the end of the content too. Cutting back to the padding removes the name and gives
  // "inconnu".
  contenu.resize(4'100'000, 'x');
  const std::string nom = "xl/workbook.xml";
  contenu.insert(contenu.end(), nom.begin(), nom.end());
  EXPECT_EQ(lire(contenu, "detecterFormat").at("resultat"), "xlsx");
  contenu.resize(4'100'000);
  EXPECT_EQ(lire(contenu, "detecterFormat").at("resultat"), "inconnu");
}

// Sheet 0 is visible while sheets 1 and 2 are hidden. Empty rows are not listed but keep their
// numbers: the second listed row is n 3 and the fourth is n 6. Row values come out as texts, a
// large integer written in full digits and a leap-day date as an ISO date.
TEST(Documents, LitFusionsStylesEtEtatsDesFeuilles) {
  const auto lu = lireFixture("fusions.xlsx");
  ASSERT_TRUE(lu.at("ok")) << lu.dump();
  const auto f = feuille(lu, 0);
  EXPECT_EQ(f.at("nom"), "Fusions");
  EXPECT_FALSE(f.at("masquee"));
  EXPECT_TRUE(feuille(lu, 1).at("masquee"));
  EXPECT_TRUE(feuille(lu, 2).at("masquee"));
  const auto lignes = f.at("lignes");
  EXPECT_EQ(lignes[0], json::parse(R"({"n":1,"cellules":[{"v":"Titre fusionné","gras":true}]})"));
  EXPECT_EQ(lignes[1], json::parse(R"({"n":3,"cellules":[{"v":"Fond","fond":true},{"v":"Motif"},
                                      {"v":"Retrait","retrait":2}]})"));
  EXPECT_EQ(textes(f)[2].second, (std::vector<std::string>{"0.3", "1", "2024-02-29",
                                                           "1000000000000000000000", "-12.5"}));
  EXPECT_EQ(lignes[3].at("n"), 6);
}

// The B3 formula must come out whole for its own row, with absolute references, a quoted sheet
// name and a string literal intact. Cached error values come through as their texts.
TEST(Documents, DeveloppeLesFormulesPartageesEtGardeLesErreurs) {
  const auto lu = lireFixture("formules.xlsx");
  ASSERT_TRUE(lu.at("ok")) << lu.dump();
  const auto lignes = feuille(lu, 0).at("lignes");
  EXPECT_EQ(lignes[2].at("cellules")[1],
            json({{"v", "13"}, {"f", "A3*$C$1+SUM(A$1:A3)+LOG10(A3)+'x y'!B3+COUNT(C:C)&\"A1\""}}));
  EXPECT_EQ(lignes[0].at("cellules")[3], json({{"v", "#N/A"}}));
  EXPECT_EQ(lignes[1].at("cellules")[3], json({{"v", "#DIV/0!"}, {"f", "1/0"}}));
  EXPECT_EQ(lignes[2].at("cellules")[3], json({{"v", "ab"}, {"f", "\"a\"&\"b\""}}));
  // a formula without cached result is kept, with an empty text
  EXPECT_EQ(lignes[2].at("cellules")[4], json({{"v", ""}, {"f", "NOW()"}}));
  EXPECT_EQ(lignes[2].at("cellules")[5], json({{"v", "en ligne"}}));
  // the merged range G1:G2 keeps its value in G1 only
  EXPECT_EQ(lignes[0].at("cellules")[6], json({{"v", "haut"}}));
  // Row 2 lists four cells: G2, which is covered by the G1:G2 merge, is not listed at all.
  EXPECT_EQ(lignes[1].at("cellules").size(), 4U);
}

TEST(Documents, LitLesDatesDuCalendrier1904) {
  // The workbook uses the 1904 calendar, so its serial numbers count from that base; a serial
  // giving 1904-01-02 would give a 1900-based date under the other calendar.
  const auto lu = lireFixture("dates1904.xlsx");
  ASSERT_TRUE(lu.at("ok")) << lu.dump();
  EXPECT_EQ(textes(feuille(lu, 0)), (std::vector<std::pair<int, std::vector<std::string>>>{
                                        {1, {"2000-01-01"}}, {2, {"1904-01-02"}}}));
}

// grand.xlsx goes past the reader's limits. 20,000 rows are kept and the 5,000 beyond are counted
// in lignesNonLues. Three columns are kept and the five beyond are counted in colonnesNonLues.
TEST(Documents, ArreteLaFeuilleAuxLimitesEtCompteCeQuiNEstPasLu) {
  const auto lu = lireFixture("grand.xlsx");
  ASSERT_TRUE(lu.at("ok"));
  const auto f = feuille(lu, 0);
  EXPECT_EQ(f.at("lignes").size(), 20'000U);
  EXPECT_EQ(f.at("lignes").back().at("n"), 20'000);
  EXPECT_EQ(f.at("lignesNonLues"), 5'000);
  EXPECT_EQ(f.at("colonnesNonLues"), 5);
  EXPECT_EQ(f.at("nbColonnes"), 3);
}

// Each Word table becomes a sheet named "Tableau N". nbColonnes is 5 while rows list 3, 4 or 5
// cells. A cell's paragraphs are joined with a space and its entities decoded. A docx with no body
// gives no sheets, not an error.
TEST(Documents, LitLesTableauxWord) {
  const auto lu = lireFixture("tableaux.docx");
  ASSERT_TRUE(lu.at("ok")) << lu.dump();
  const auto t = feuille(lu, 0);
  EXPECT_EQ(t.at("nom"), "Tableau 1");
  EXPECT_EQ(t.at("nbColonnes"), 5);
  const auto lignes = t.at("lignes");
  ASSERT_EQ(lignes.size(), 3U);
  EXPECT_EQ(lignes[0].at("cellules"), json::parse(R"([
    {"v":"Gras & <plein> second paragraphe","gras":true},{"v":"L1C2"},{"v":"L1C3","fond":true}])"));
  // the empty second row is not listed but counts for the numbering
  EXPECT_EQ(lignes[1].at("n"), 3);
  EXPECT_EQ(lignes[1].at("cellules").size(), 4U);
  EXPECT_EQ(lignes[2].at("cellules").size(), 5U);
  EXPECT_EQ(feuille(lu, 1).at("nom"), "Tableau 2");
  EXPECT_EQ(lireFixture("sans_corps.docx", "lireDocx").at("resultat"),
            json::parse(R"({"format":"docx","feuilles":[]})"));
}

// Reads every xlsx and docx in the R packages' example directories. Each must be accepted with the
// format its extension names. At least 15 must be read, so emptied directories cannot pass
// silently.
TEST(Documents, LitLesClasseursEtDocumentsDesPaquetsDebian) {
  std::size_t lus = 0;
  for (const char* dossier :
       {"/usr/lib/R/site-library/readxl/extdata", "/usr/lib/R/site-library/openxlsx/extdata",
        "/usr/lib/R/site-library/officer/doc_examples"}) {
    ASSERT_TRUE(std::filesystem::is_directory(dossier)) << dossier << " : lancez scripts/setup";
    for (const auto& fichier : std::filesystem::directory_iterator(dossier)) {
      const auto extension = fichier.path().extension();
      if (extension != ".xlsx" && extension != ".docx") {
        continue;
      }
      const auto lu = lire(octets(fichier.path()));
      EXPECT_TRUE(lu.at("ok")) << fichier.path() << " " << lu.dump().substr(0, 300);
      EXPECT_EQ(lu.value("/resultat/format"_json_pointer, ""), extension.string().substr(1));
      ++lus;
    }
  }
  EXPECT_GE(lus, 15U);
}

TEST(Documents, TrouveUneCelluleParSesLettres) {
  const auto lu = lireFixture("fusions.xlsx").at("resultat");
  // lireCellule takes a read document back as input, with a row number n and column letters in
  // either case ("c" finds C3). An unlisted row (2) or column (Z) gives null, while a column that
  // is not letters gives entree_invalide.
  const auto cellule = [&](int n, const char* colonne) {
    return json::parse(korvane::appel::appeler(
        "lireCellule",
        json({{"document", lu}, {"feuille", 0}, {"n", n}, {"colonne", colonne}}).dump()));
  };
  EXPECT_EQ(cellule(3, "c").at("resultat"), json({{"v", "Retrait"}, {"retrait", 2}}));
  EXPECT_EQ(cellule(2, "A").at("resultat"), nullptr);
  EXPECT_EQ(cellule(3, "Z").at("resultat"), nullptr);
  EXPECT_EQ(cellule(3, "3").at("erreur").at("code"), "entree_invalide");
}

}  // namespace

// Builds a document directly and serialises it with documentEnJson. Quotes, backslashes, control
// bytes and non-Latin text must survive the escaping unchanged. A lone or truncated byte sequence
// must become the same three-byte sequence that the fourth case carries through as is.
TEST(Documents, LeTexteDUneCelluleTraverseLaPorteIntact) {
  using korvane::documents::CelluleLue;
  const std::vector<std::pair<std::string, std::string>> cas = {
      {R"(dit "oui" \ non)", R"(dit "oui" \ non)"},
      {"ligne 1\nligne 2\ttab\x01", "ligne 1\nligne 2\ttab\x01"},
      {"Béton dosé à 350 kg/m³ — ١٢٣", "Béton dosé à 350 kg/m³ — ١٢٣"},
      {"déjà \xEF\xBF\xBD remplacé", "déjà \xEF\xBF\xBD remplacé"},
      {"octet \xFF seul, suite \xC3 coupée", "octet \xEF\xBF\xBD seul, suite \xEF\xBF\xBD coupée"},
  };
  korvane::documents::DocumentLu document;
  document.format = korvane::documents::FormatDocument::xlsx;
  auto& lignes = document.feuilles.emplace_back().lignes;
  for (const auto& [texte, attendu] : cas) {
    CelluleLue cellule;
    cellule.v = texte;
    // Every row has n 1; only the cell text is checked here.
    lignes.push_back({.n = 1, .cellules = {cellule}});
  }
  const auto lu = json::parse(korvane::documents::documentEnJson(document));
  for (std::size_t i = 0; i < cas.size(); ++i) {
    EXPECT_EQ(lu.at("feuilles").at(0).at("lignes").at(i).at("cellules").at(0).at("v"),
              cas[i].second);
  }
}
