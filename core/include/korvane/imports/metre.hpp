#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "korvane/imports/entete.hpp"
#include "korvane/imports/feuille.hpp"

namespace korvane::imports {

enum class TypeImport { lot, poste, ignore };

// A row of a bill of quantities, classified.
struct LigneImport {
  std::int64_t source = 0;  // 0-based row index in the sheet
  std::string code;
  std::string designation;
  std::string unite;
  TypeImport type = TypeImport::lot;
  std::optional<std::string> quantite;  // canonical decimal text
  std::string alerte;                   // quantite_illisible, sans_unite or empty
};

// Whether a normalised designation names a total, a carried amount or a tax line. Never fails.
bool estLigneDeTotal(std::string_view designation);

// Every row below the header (all rows without one) holding a code or a designation: totals
// are ignored, rows with a unit or a quantity are items (quantity read with both separators,
// spaces removed), the others lots. Never fails.
std::vector<LigneImport> classerLignes(std::span<const LigneFeuille> lignes,
                                       const Correspondance& correspondance);

// The take-off tree with the classified rows added (mode "ajouter") or in place of its content
// (mode "remplacer"): lots nested by their dotted numeric codes, items with their quantity as
// entered and origin "importee", ignored rows skipped. `ids` gives each new node its id, in row
// order. Throws appel::EntreeInvalide for an unknown mode, too few ids or an id already used.
nlohmann::json construireMetre(const nlohmann::json& arbre, std::span<const LigneImport> lignes,
                               std::string_view mode, std::span<const std::string> ids);

}  // namespace korvane::imports
