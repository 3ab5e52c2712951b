/*
 * Reads a sheet given as JSON into one LigneFeuille per row, holding a zero-based row index, the
 * cell texts in column order and whether the row shows bold text.
 */
#include "korvane/imports/feuille.hpp"

#include "korvane/appel/registre.hpp"

namespace korvane::imports {

const std::string& LigneFeuille::cellule(std::int64_t colonne) const {
  static const std::string vide;
  // The empty result is a function static, so the returned reference stays valid after the call.
  return colonne < 0 || static_cast<std::size_t>(colonne) >= cellules.size()
             ? vide
             : cellules[static_cast<std::size_t>(colonne)];
}

std::vector<LigneFeuille> lireLignesFeuille(const nlohmann::json& feuille) {
  const auto& lignes = appel::champ(feuille, "lignes");
  if (!lignes.is_array()) {
    throw appel::EntreeInvalide("lignes", "liste attendue");
  }
  std::vector<LigneFeuille> lues;
  lues.reserve(lignes.size());
  for (const auto& ligne : lignes) {
    const auto& cellules = appel::champ(ligne, "cellules");
    if (!cellules.is_array()) {
      throw appel::EntreeInvalide("cellules", "liste attendue");
    }
    // Row numbers are one-based in the input: n = 1 gives index 0.
    LigneFeuille lue{appel::entier(ligne, "n") - 1, {}, false};
    lue.cellules.reserve(cellules.size());
    for (const auto& cellule : cellules) {
      // A null cell still takes a slot, so later cells keep their column.
      if (cellule.is_null()) {
        lue.cellules.emplace_back();
        continue;
      }
      lue.cellules.push_back(appel::texte(cellule, "v"));
      const auto gras = cellule.find("gras");
      // Bold counts only on a non-empty cell, and once set it stays set for the row.
      lue.gras = lue.gras || (gras != cellule.end() && gras->is_boolean() && gras->get<bool>() &&
                              !lue.cellules.back().empty());
    }
    lues.push_back(std::move(lue));
  }
  return lues;
}

}  // namespace korvane::imports
