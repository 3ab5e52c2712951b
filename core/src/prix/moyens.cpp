/*
 * Costs a project's "moyens" entries. Each entry is montant × nombre, also multiplied by duree
 * when the mode is "mois" or "jour". totauxMoyens sums the valid entries and counts the failing
 * ones. It keeps one result slot per entry and gives the total as a percentage of the project's
 * direct cost.
 */
#include "korvane/prix/moyens.hpp"

#include <string>

#include "korvane/valeurs/nombres.hpp"

namespace korvane::prix {
namespace {

using valeurs::CalcError;

// A required non-negative number; `parDefaut` stands for an empty text when given.
Decimal lireQuantite(const std::string& texte, const std::optional<Decimal>& parDefaut) {
  // An empty or non-numeric text falls back to parDefaut when one is given, so a missing nombre
  // counts as 1. Without a default it throws.
  const auto valeur = valeurs::lireNombre(texte);
  if (!valeur) {
    if (parDefaut) {
      return *parDefaut;
    }
    throw CalcError("Valeur manquante");
  }
  if (valeur->signe() < 0) {
    throw CalcError("Valeur négative : " + texte);
  }
  return *valeur;
}

}  // namespace

Decimal totalMoyen(const Json& moyen) {
  Decimal total = lireQuantite(texteChamp(moyen, "montant"), std::nullopt) *
                  lireQuantite(texteChamp(moyen, "nombre"), Decimal(1));
  const std::string mode = texteChamp(moyen, "mode");
  // Any other mode, including a missing one, ignores duree.
  if (mode == "mois" || mode == "jour") {
    total *= lireQuantite(texteChamp(moyen, "duree"), std::nullopt);
  }
  return total;
}

TotauxMoyens totauxMoyens(const Json& moyens, const std::optional<Decimal>& debourseProjet) {
  TotauxMoyens totaux;
  if (moyens.is_array()) {
    for (const Json& moyen : moyens) {
      try {
        const Decimal total = totalMoyen(moyen);
        totaux.total += total;
        totaux.lignes.emplace_back(total);
      } catch (const CalcError&) {
        // A failing entry leaves an empty slot, so lignes stays aligned with the input array.
        ++totaux.lignesEnErreur;
        totaux.lignes.emplace_back();
      }
    }
  }
  // The percentage needs a positive cost and is rounded to 2 decimals. For example, 1500 over
  // 60000 gives 2.50.
  if (debourseProjet && debourseProjet->signe() > 0) {
    totaux.pourcent = (totaux.total / *debourseProjet * Decimal(100)).arrondi(2);
  }
  return totaux;
}

}  // namespace korvane::prix
