#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/hausse/regles.hpp"
#include "korvane/prix/contexte.hpp"

namespace korvane::hausse {

struct Surcout {
  Decimal surcout;  // extra direct cost, exact
  int postesNonDetailles = 0;
};

// The extra direct cost of a project's assembly items from their live compositions at the
// current prices; items priced otherwise, without composition or without quantity, or whose
// increase is out of range, are counted as not detailed. Never fails.
Surcout surcoutProjet(const prix::ContexteProjet& contexte, const HaussesRessources& hausses);

// The bill of quantities total excluding VAT with increased prices; none when it cannot be
// computed. Never fails.
std::optional<Decimal> totalAugmente(const prix::ContexteProjet& contexte,
                                     const HaussesRessources& hausses);

enum class Groupe { etude, fige };

// `brouillon` is studied, `remise`, `gagnee` and `execution` are frozen; none for the others.
std::optional<Groupe> groupeDuStatut(std::string_view statut);

struct LigneSimulation {
  std::string affaireId;
  Groupe groupe = Groupe::etude;
  std::string devise;
  int decimales = 0;
  std::optional<Decimal> totalHt;
  std::optional<Decimal> totalApres;  // studied projects only
  Surcout surcout;
};

// The row of a project from its computed figures: its amount from the items' kept calculations,
// the amount after the increase with every item priced again on the kept quantities, and the
// extra cost. Never fails.
LigneSimulation ligneSimulation(const prix::ContexteProjet& contexte, Groupe groupe,
                                const HaussesRessources& hausses);

// A project of the simulation: its records, the company's shared by every project.
struct ProjetSimule {
  const Json& affaire;
  const Json& metre;  // null when the project has no take-off
  const Json& prix;
};

// One row per project in the order given, for the studied and frozen ones with a take-off.
// Throws appel::EntreeInvalide for a malformed take-off tree.
std::vector<LigneSimulation> simulerHausse(std::span<const ProjetSimule> projets,
                                           const Json& ressources, const Json& parametres,
                                           std::span<const Regle> regles);

// {affaireId, groupe, devise, decimales, totalHt, totalApres, ecart, margePerdue, surcout,
// postesNonDetailles}: the lost margin of a frozen project in percent of its amount (1 decimal),
// the change of a studied project's amount. Never fails.
Json versJson(const LigneSimulation& ligne);

// The totals of rows as versJson writes them, one per currency in the order the rows first use
// it: {devise, decimales, totalHt, surcout, margePerdue (the frozen projects' extra cost),
// ecartEtudes (the studied projects' change of amount)}; exact. Never fails on such rows.
Json totauxSimulation(const Json& lignes);

}  // namespace korvane::hausse
