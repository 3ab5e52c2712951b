#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  friend bool operator==(const PointAVerifier&, const PointAVerifier&) = default;
};

// Labour shares by composition, worked out once for the items sharing an assembly.
using PartsMainOeuvre =
    std::unordered_map<const std::vector<prix::LigneComposition>*, std::optional<Decimal>>;

// The checks of one element (an index of the structure's elements) in their order, the take-off's
// then the pricing's; none for a lot. Never fails: a figure that does not read gives no check.
std::vector<PointAVerifier> pointsDuPoste(const prix::ContexteProjet& contexte, std::size_t element,
                                          PartsMainOeuvre& parts);

// Every element's checks, aligned on the structure's elements.
using VerificationsParElement = std::vector<std::vector<PointAVerifier>>;
VerificationsParElement verificationsParElement(const prix::ContexteProjet& contexte);

// The section of a check code: "metre" or "prix".
std::string_view sectionPoint(std::string_view code);

// One check as the answers give it: {code, posteId, valeur?}.
Json versJson(const PointAVerifier& point);
// An item's checks: an array of versJson's entries.
Json versJson(const std::vector<PointAVerifier>& points);

// The number of distinct items with a check per section, with `bibliotheque` = the old-prices
// count when above 0.
Json sectionsVerifications(const VerificationsParElement& verifications, int prixAnciens);

// {liste, parPoste, ordrePostes, sections}: the checks in tree order, grouped by item (items in
// tree order, those with a check only), and sectionsVerifications. Never fails.
Json groupement(const VerificationsParElement& verifications, int prixAnciens);

}  // namespace korvane::dqe
