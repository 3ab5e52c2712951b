#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/valeurs/decimal.hpp"

namespace korvane::prix {

using valeurs::Decimal;

enum class Nature { materiau, mainOeuvre, materiel, sousTraitance };

// The stored name of a nature ("main_oeuvre"…); lireNature gives none for any other text.
std::string_view nomNature(Nature nature);
std::optional<Nature> lireNature(std::string_view nom);

// One line of a costing: texts as stored, the price already resolved (none when missing).
struct LigneCout {
  std::string quantite;
  std::string pertePourcent;
  std::optional<std::string> prixUnitaire;
};

enum class ErreurLigne { quantiteInvalide, perteInvalide, prixManquant };

// The stored code of a line error ("quantite_invalide"…).
std::string_view codeErreurLigne(ErreurLigne erreur);

// A costed line: its amount, or the first reason it is not counted.
struct LigneCoutee {
  std::optional<Decimal> montant;
  ErreurLigne erreur = ErreurLigne::prixManquant;
};

struct ResultatComposition {
  std::vector<LigneCoutee> lignes;
  Decimal total;
  int lignesEnErreur = 0;
  // The message of an amount out of range, which leaves the composition without lines or total.
  std::optional<std::string> erreur;
};

// Direct cost of a list of lines, exact: a bad line is counted in lignesEnErreur. Throws
// CalcError for an amount out of range ("Nombre trop grand").
ResultatComposition debourseComposition(std::span<const LigneCout> lignes);

// Share of the total per nature, in percent; none when the total is 0. Never fails.
std::optional<std::map<Nature, Decimal>> repartitionParNature(
    const ResultatComposition& resultat, std::span<const std::optional<Nature>> natures);

// Resource id to resolved price text (none when there is no price).
using FonctionPrix = std::function<std::optional<std::string>(std::string_view ressourceId)>;
using FonctionNature = std::function<std::optional<Nature>(std::string_view ressourceId)>;

// Material mark-up and social charges on top of a price function; never fails (unreadable
// percentages give no factor, unreadable prices pass unchanged).
FonctionPrix prixMajores(FonctionPrix prix, FonctionNature nature,
                         std::string_view majorationMateriaux, std::string_view chargesSociales);

}  // namespace korvane::prix
