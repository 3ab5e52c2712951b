/*
 * Flags items that need a look. One flag is an item whose total quantity is absent or zero. The
 * other is an item with a line measured by dimensions that fills a dimension its unit does not
 * use. verificationsPoste checks one item against its computed QuantitesPoste, and
 * pointsAVerifierMetre pairs items with quantities by index and emits one point per code, tagged
 * with the item's id.
 */
#include "korvane/metre/verifications.hpp"

#include <algorithm>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"

namespace korvane::metre {
namespace {

// Text made only of blanks counts as empty.
bool estRempli(const std::string& valeur) { return !valeurs::rognerTexte(valeur).empty(); }

// A line measured by its dimensions that fills one its unit does not use.
bool dimensionInutile(const ChampsLigne& ligne, std::span<const std::string_view> utilisees) {
  // Lines with a formula are skipped, since their dimension fields do not enter the quantity.
  if (estRempli(ligne.formule)) {
    return false;
  }
  const auto inutilisee = [&](std::string_view dimension) {
    return std::find(utilisees.begin(), utilisees.end(), dimension) == utilisees.end();
  };
  // Every dimension in dimensionsMetre is checked, not only those the line filled.
  return std::any_of(valeurs::dimensionsMetre.begin(), valeurs::dimensionsMetre.end(),
                     [&](std::string_view dimension) {
                       return inutilisee(dimension) && estRempli(ligne.dimension(dimension));
                     });
}

}  // namespace

std::vector<CodeVerification> verificationsPoste(const PosteMetre& poste,
                                                 const QuantitesPoste& quantites) {
  std::vector<CodeVerification> codes;
  const auto& quantite = quantites.poste.quantite;
  if (!quantite || quantite->estZero()) {
    codes.push_back(CodeVerification::quantite_nulle);
  }
  // Read once per item rather than once per line.
  const auto utilisees = valeurs::dimensionsUnite(poste.unite);
  if (std::any_of(poste.lignes.begin(), poste.lignes.end(), [&](const LigneMetre& ligne) {
        return dimensionInutile(ligne.champs, utilisees);
      })) {
    codes.push_back(CodeVerification::dimension_inutile);
  }
  return codes;
}

std::vector<PointAVerifier> pointsAVerifierMetre(const ArbreMetre& arbre,
                                                 std::span<const QuantitesPoste> quantites) {
  std::vector<PointAVerifier> points;
  // Pairing stops at the shorter list and relies on quantites following the order of arbre.postes,
  // as quantitesMetre produces it.
  for (std::size_t i = 0; i < arbre.postes.size() && i < quantites.size(); ++i) {
    const PosteMetre& poste = arbre.postes[i];
    for (const CodeVerification code : verificationsPoste(poste, quantites[i])) {
      points.push_back({code, poste.id});
    }
  }
  return points;
}

}  // namespace korvane::metre
