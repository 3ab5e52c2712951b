#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/metre/arbre.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::metre {

enum class ErreurLigne { incomplet, invalide };

// Quantity of a take-off line, already signed; or why the line is not counted.
struct ResultatLigne {
  std::optional<valeurs::Decimal> quantite;  // none when the line is not counted
  ErreurLigne erreur = ErreurLigne::invalide;
  std::string message;    // French, when not counted
  std::string dimension;  // the missing dimension, for incomplet
};

enum class OriginePoste { calculee, saisie, importee };

struct ResultatPoste {
  std::optional<valeurs::Decimal> quantite;
  std::optional<OriginePoste> origine;
  int lignesEnErreur = 0;

  friend bool operator==(const ResultatPoste&, const ResultatPoste&) = default;
};

// Results of one item and of its lines, in the order of its lines.
struct QuantitesPoste {
  ResultatPoste poste;
  std::vector<ResultatLigne> lignes;
};

// Quantity of a line whose item has the given unit: the formula when not blank, else the count
// (1 when empty) times the dimensions the unit uses; a deduction is negative. Never throws a
// CalcError: a missing dimension gives incomplet, a formula or number error gives invalide.
ResultatLigne quantiteLigne(const ChampsLigne& ligne, std::string_view unite);

// Quantity of an item from the results of its lines (sum of those counted, origin calculee), or
// from its entered quantity when it has no line. Never throws a CalcError: an unreadable entered
// quantity gives no quantity.
ResultatPoste quantitePoste(const PosteMetre& poste, std::span<const ResultatLigne> lignes);

// Results of one item and of its lines. Never throws a CalcError.
QuantitesPoste quantitesPoste(const PosteMetre& poste);

// Results of every item of the tree, in the tree's item order. Never throws a CalcError.
std::vector<QuantitesPoste> quantitesMetre(const ArbreMetre& arbre);

}  // namespace korvane::metre
