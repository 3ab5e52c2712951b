#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/prix/contexte.hpp"

namespace korvane::dqe {

using prix::Json;
using valeurs::Decimal;

// A point to check before submission (`PointAVerifier`).
struct PointAVerifier {
  std::string_view code;  // quantite_nulle, dimension_inutile, sans_prix, main_oeuvre_elevee,
                          // marge_negative or marge_faible
  std::string posteId;
  std::optional<Decimal> valeur;  // rounded half-up to 1 decimal, for the codes with a figure
};

// The checks of every item in tree order. Never fails: a figure that does not read gives no
// check.
std::vector<PointAVerifier> pointsAVerifier(const prix::ContexteProjet& contexte);

// The section of a check code: "metre" or "prix".
std::string_view sectionPoint(std::string_view code);

// {liste, parPoste, sections}: the checks, grouped by item (items in order of first check), and
// the number of distinct items per section, with `bibliotheque` = the old-prices count when above
// 0. Never fails.
Json groupement(const std::vector<PointAVerifier>& points, int prixAnciens);

}  // namespace korvane::dqe
