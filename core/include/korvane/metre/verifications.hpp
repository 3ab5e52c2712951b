#pragma once

#include <span>
#include <string>
#include <vector>

#include "korvane/metre/arbre.hpp"
#include "korvane/metre/quantites.hpp"

namespace korvane::metre {

enum class CodeVerification { quantite_nulle, dimension_inutile };

// A point of the take-off to verify before the tender goes out.
struct PointAVerifier {
  CodeVerification code;
  std::string posteId;
};

// The take-off checks of one item whose results are `quantites`: quantite_nulle (no quantity or
// zero) before dimension_inutile (a line without formula fills a dimension its unit does not
// use). Never throws.
std::vector<CodeVerification> verificationsPoste(const PosteMetre& poste,
                                                 const QuantitesPoste& quantites);

// The take-off checks of every item, in tree order and, per item, quantite_nulle (no quantity
// or zero) before dimension_inutile (a line without formula fills a dimension its unit does
// not use). `quantites` is quantitesMetre(arbre). Never throws.
std::vector<PointAVerifier> pointsAVerifierMetre(const ArbreMetre& arbre,
                                                 std::span<const QuantitesPoste> quantites);

}  // namespace korvane::metre
