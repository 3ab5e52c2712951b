/*
 * Turns the measurement lines of each item into quantities. quantiteLigne computes one line, from
 * its formula when that is non-blank and otherwise from count times the unit's dimensions, and
 * stores any failure in its result instead of throwing. quantitePoste either sums those line
 * results or, for an item without lines, reads its entered quantity. quantitesPoste and
 * quantitesMetre apply this to one item and to the whole tree, keeping results in input order.
 */
#include "korvane/metre/quantites.hpp"

#include <algorithm>

#include "korvane/metre/formule.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"

namespace korvane::metre {
namespace {

using valeurs::CalcError;
using valeurs::Decimal;

// Count times the dimensions of the unit; none names the first missing dimension.
std::optional<Decimal> produitDimensions(const ChampsLigne& ligne, std::string_view unite,
                                         std::string_view& manquante) {
  // When lireNombre gives no value, the count is 1: a length of 4 and a width of 2.5 with no count
  // give 10.
  Decimal produit = valeurs::lireNombre(ligne.nombre).value_or(Decimal(1));
  // Dimensions are read in the order dimensionsUnite gives them, and the first empty one stops the
  // product.
  for (const std::string_view dimension : valeurs::dimensionsUnite(unite)) {
    const auto valeur = valeurs::lireNombre(ligne.dimension(dimension));
    if (!valeur) {
      manquante = dimension;
      return std::nullopt;
    }
    produit *= *valeur;
  }
  return produit;
}

}  // namespace

ResultatLigne quantiteLigne(const ChampsLigne& ligne, std::string_view unite) {
  ResultatLigne resultat;
  try {
    std::string_view manquante;
    // A non-blank formula wins over the dimension fields, even when those are filled.
    const std::optional<Decimal> brut = valeurs::rognerTexte(ligne.formule).empty()
                                            ? produitDimensions(ligne, unite, manquante)
                                            : evaluerFormule(ligne.formule);
    if (!brut) {
      resultat.erreur = ErreurLigne::incomplet;
      resultat.dimension = manquante;
      resultat.message = "Dimension manquante : " + resultat.dimension;
      return resultat;
    }
    // A deduction is always negative whatever sign was typed: 12 and -12 both give -12.
    resultat.quantite = ligne.deduction ? -brut->valeurAbsolue() : *brut;
  } catch (const CalcError& erreur) {
    resultat.erreur = ErreurLigne::invalide;
    resultat.message = erreur.what();
  }
  return resultat;
}

ResultatPoste quantitePoste(const PosteMetre& poste, std::span<const ResultatLigne> lignes) {
  ResultatPoste resultat;
  if (!lignes.empty()) {
    resultat.origine = OriginePoste::calculee;
    // Both incomplet and invalide lines count, since neither has a quantity.
    resultat.lignesEnErreur = static_cast<int>(std::count_if(
        lignes.begin(), lignes.end(), [](const ResultatLigne& l) { return !l.quantite; }));
    try {
      Decimal somme;
      for (const ResultatLigne& ligne : lignes) {
        // Lines in error add nothing: lines of 5, an error and 2 give 7, with one line in error.
        somme += ligne.quantite.value_or(Decimal());
      }
      resultat.quantite = somme;
    } catch (const CalcError&) {
      // A sum beyond the decimal range leaves the item without quantity.
    }
    return resultat;
  }
  // An item without lines falls back on the quantity typed for it.
  try {
    resultat.quantite = valeurs::lireNombre(poste.quantiteSaisie);
    if (!resultat.quantite) {
      return resultat;
    }
  } catch (const CalcError&) {
    // An unreadable entry leaves the item without quantity, not in error.
  }
  // Imported entries keep the imported origin; every other origin counts as entered.
  resultat.origine =
      poste.origine == OrigineSaisie::importee ? OriginePoste::importee : OriginePoste::saisie;
  return resultat;
}

QuantitesPoste quantitesPoste(const PosteMetre& poste) {
  QuantitesPoste resultats;
  resultats.lignes.reserve(poste.lignes.size());
  for (const LigneMetre& ligne : poste.lignes) {
    resultats.lignes.push_back(quantiteLigne(ligne.champs, poste.unite));
  }
  // The item total uses the line results just built, so no line is evaluated twice.
  resultats.poste = quantitePoste(poste, resultats.lignes);
  return resultats;
}

std::vector<QuantitesPoste> quantitesMetre(const ArbreMetre& arbre) {
  std::vector<QuantitesPoste> quantites;
  quantites.reserve(arbre.postes.size());
  for (const PosteMetre& poste : arbre.postes) {
    quantites.push_back(quantitesPoste(poste));
  }
  return quantites;
}

}  // namespace korvane::metre
