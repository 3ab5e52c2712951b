#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvane::imports {

// A row of a sheet as the import wizards read it: its 0-based index in the sheet (row n is
// index n - 1), its cell texts from column A (empty for an empty cell) and whether a non-empty
// cell is bold.
struct LigneFeuille {
  std::int64_t index = 0;
  std::vector<std::string> cellules;
  bool gras = false;

  // The cell's text; empty for a column the row does not reach or a negative column.
  [[nodiscard]] const std::string& cellule(std::int64_t colonne) const;
};

// The rows of a sheet of a read document ({lignes: [{n, cellules: [null | {v, gras?}]}]}), in
// order. Throws appel::EntreeInvalide naming the field of a wrong shape.
std::vector<LigneFeuille> lireLignesFeuille(const nlohmann::json& feuille);

}  // namespace korvane::imports
