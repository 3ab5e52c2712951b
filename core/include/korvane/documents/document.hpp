#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::documents {

// Bounds of a worksheet read: rows and columns beyond them are counted, not read.
inline constexpr std::int64_t lignesMaxFeuille = 20'000;
inline constexpr std::int64_t colonnesMaxFeuille = 60;

struct CelluleLue {
  std::string v;  // never empty
  std::optional<std::string> f;
  bool gras = false;
  bool fond = false;
  std::int64_t retrait = 0;
};

struct LigneLue {
  std::int64_t n = 0;                               // 1-based row number in the sheet
  std::vector<std::optional<CelluleLue>> cellules;  // from column A to the row's last cell
};

struct FeuilleDocument {
  std::string nom;
  bool masquee = false;
  std::vector<LigneLue> lignes;
  std::int64_t nbColonnes = 0;
  std::int64_t lignesNonLues = 0;    // rows holding a value beyond lignesMaxFeuille
  std::int64_t colonnesNonLues = 0;  // columns holding a value beyond colonnesMaxFeuille
};

enum class FormatDocument { pdf, xls, xlsx, docx, inconnu };

struct DocumentLu {
  FormatDocument format = FormatDocument::inconnu;
  std::vector<FeuilleDocument> feuilles;
};

std::string_view nomFormat(FormatDocument format);

// The read document as JSON text, as the interface and the service's jobs receive it:
// {"format", "feuilles": [{"nom", "masquee", "nbColonnes", "lignesNonLues", "colonnesNonLues",
// "lignes": [{"n", "cellules": [null | {"v", "f"?, "gras"?, "fond"?, "retrait"?}]}]}]}.
// Written directly, without a JSON tree: a large sheet would weigh several times its text.
// Bytes that are not UTF-8 are written as U+FFFD. Never fails.
std::string documentEnJson(const DocumentLu& document);

// The cell of a read document (the JSON above) at a sheet index, a row number and column
// letters; null when there is none. Throws appel::EntreeInvalide for letters that name no
// column or a document of the wrong shape.
nlohmann::json lireCellule(const nlohmann::json& document, std::int64_t feuille, std::int64_t n,
                           std::string_view lettres);

}  // namespace korvane::documents
