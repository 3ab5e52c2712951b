#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/prix/contexte.hpp"
#include "korvane/situations/dossier.hpp"
#include "korvane/situations/revision.hpp"

namespace korvane::situations {

// An item of the contract as the claims read it.
struct PosteMarche {
  std::string id;
  std::optional<Decimal> quantiteMarche;
  std::optional<Decimal> pu;  // rounded selling unit price, excluding VAT
};

// What the claims are computed against: the items in tree order, the contract amount excluding
// VAT (none when the bill of quantities cannot be computed), the currency's decimals and the
// VAT rate in percent.
struct Marche {
  std::vector<PosteMarche> postes;
  std::optional<Decimal> montant;
  int decimales = 0;
  std::string tauxTva;
};

// The contract of a project from its figures: items, frozen or live prices, DQE total. Never
// fails.
Marche marcheDuProjet(const prix::ContexteProjet& contexte);

enum class Alerte { depassementQuantite, recul };

std::string_view codeAlerte(Alerte alerte);

struct ResultatPosteSituation {
  Decimal precedent;  // previous cumulative quantity
  Decimal cumul;
  Decimal periode;
  Decimal montantCumul;
  Decimal montantPeriode;
  std::vector<Alerte> alertes;
};

struct ResultatSituation {
  std::string id;
  long long numero = 0;
  Revision coefficient;
  std::vector<ResultatPosteSituation> postes;  // aligned on the contract's items
  Decimal montantCumul;
  Decimal montantPrecedent;
  Decimal montantPeriode;
  bool plafonnee = false;
  Decimal revision;
  Decimal remboursementAvance;
  Decimal retenue;
  Decimal baseTva;
  Decimal tva;
  Decimal netAPayer;
};

struct SerieSituations {
  Decimal montantAvance;
  std::vector<ResultatSituation> situations;
};

// Every claim of the record in order, each from the cumulative quantities of the one before.
// Without a contract amount nothing is capped and the advance is 0. Throws CalcError for a
// number that does not read (settings, entries, coefficient, VAT rate) or a percentage entry
// on an item without contract quantity ("Pourcentage sans quantité de marché").
SerieSituations serieSituations(const DossierSituations& dossier, const Marche& marche);

// {marche, decimales, tauxTva, montantAvance, situations, erreur}: the series, or situations
// null and the French message of the CalcError that made it fail. Never fails.
Json serieJson(const DossierSituations& dossier, const Marche& marche);

}  // namespace korvane::situations
