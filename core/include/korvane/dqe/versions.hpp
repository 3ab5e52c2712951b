#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "korvane/prix/lecture.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::dqe {

using prix::Json;
using valeurs::Decimal;

// A line of a tender version (`LigneVersion`).
struct LigneVersion {
  std::string id;
  std::string code;
  std::string designation;
  std::string unite;
  std::optional<Decimal> quantite;
  std::optional<Decimal> pu;
  std::optional<Decimal> montant;
};

// Never fails: a value that is not a readable canonical text reads as none.
std::vector<LigneVersion> lireLignesVersion(const Json& lignes);
Json versJson(const LigneVersion& ligne);

enum class StatutComparaison { ajoute, retire, modifie, identique };

struct LigneComparaison {
  const LigneVersion* a = nullptr;  // reference side
  const LigneVersion* b = nullptr;  // compared side
  std::optional<Decimal> ecartQuantite;
  std::optional<Decimal> ecartPu;
  Decimal ecartMontant;
  StatutComparaison statut = StatutComparaison::identique;
};

struct Comparaison {
  std::vector<LigneComparaison> lignes;
  Decimal totalA;
  Decimal totalB;
  Decimal ecart;
  std::optional<Decimal> pourcent;  // ecart ÷ totalA × 100 to 1 decimal; none when totalA is 0
};

// Line-by-line comparison; the lines point into the two spans, which must outlive the result.
// A value on one side only is a difference. Never fails.
Comparaison comparerVersions(std::span<const LigneVersion> reference,
                             std::span<const LigneVersion> comparees);

Json versJson(const Comparaison& comparaison);

}  // namespace korvane::dqe
