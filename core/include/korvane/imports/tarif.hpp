#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/imports/entete.hpp"
#include "korvane/imports/feuille.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::imports {

// A row of a supplier's price list.
struct LigneTarif {
  std::int64_t source = 0;  // 0-based row index in the sheet, the row's identity
  std::string code;
  std::string designation;
  std::string unite;
  std::string prix;  // canonical decimal text
};

// Every row below the header (all rows without one) whose designation is not empty and whose
// price cell reads as a number that is not negative; none without a designation or a price
// column. Never fails.
std::vector<LigneTarif> lireLignesTarif(std::span<const LigneFeuille> lignes,
                                        const Correspondance& correspondance);

// What the matching reads of a catalogue resource.
struct RessourceTarif {
  std::string id;
  std::string code;
  std::string designation;
  std::string unite;
};

enum class StatutTarif { hausse, baisse, sans_prix, nouvelle, inchange };

struct LigneAnalysee {
  LigneTarif ligne;
  std::optional<std::string> ressourceId;
  std::string par;  // code, identique, designation, or empty without a match
  StatutTarif statut = StatutTarif::nouvelle;
  std::optional<std::string> ancien;
  std::optional<valeurs::Decimal> ecart;  // percentage, 1 decimal
  bool alerte = false;
  bool coche = false;  // ticked at first
};

// The rows matched to resources (by code, then by designation similarity of at least 0.5; a
// resource takes at most one row), classified against the library's current prices (by
// resource id) with the alert threshold in percent, sorted for review: alerts, then rises and
// falls, first prices, new resources, unchanged; by decreasing absolute change, file order on
// ties. Never fails.
std::vector<LigneAnalysee> analyserTarif(
    std::span<const RessourceTarif> ressources,
    const std::unordered_map<std::string, std::string>& prixBibliotheque,
    std::span<const LigneTarif> lignes, const valeurs::Decimal& seuil);

}  // namespace korvane::imports
