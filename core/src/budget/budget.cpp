/*
 * Computes the execution budget from the frozen prices and compares it with real costs.
 * budgetExecution takes each item with a frozen cost price and a quantity, multiplies them, and
 * files the amount under the item's top-level lot and a category: subcontracting, not split, the
 * nature shares of an assembly, plus site costs. lignesBudget joins these amounts with the real
 * costs by (lot, category), groupesBudget sums them per lot in tree order, and totauxBudget
 * derives projected cost and margins against the DQE total. calculBudget runs these steps in that
 * order and writes every amount as canonical text.
 */
#include "korvane/budget/budget.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "korvane/dqe/resume.hpp"
#include "korvane/prix/poste.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::budget {
namespace {

using prix::TypeElement;

// Amounts by lot and category, remembering the order pairs were first filled.
class Repartition {
 public:
  void ajouter(const std::string& lot, std::string_view categorie, const Decimal& montant) {
    // Zero amounts are dropped, so no (lot, category) pair appears with nothing in it.
    if (montant.estZero()) {
      return;
    }
    const auto [position, nouveau] =
        index_.try_emplace({lot, std::string(categorie)}, montants_.size());
    if (nouveau) {
      montants_.push_back({lot, std::string(categorie), montant});
    } else {
      montants_[position->second].montant += montant;
    }
  }
  std::vector<MontantBudget> resultat() && { return std::move(montants_); }

 private:
  std::vector<MontantBudget> montants_;
  std::map<std::pair<std::string, std::string>, std::size_t> index_;
};

// The amount of an assembly item split by the natures of its live composition; all of it not
// split when the composition has no nature share.
void repartirOuvrage(const prix::ContexteProjet& contexte, const prix::PrixPoste& poste,
                     const std::string& lot, const Decimal& montant, Repartition& repartition) {
  const auto* lignes = prix::compositionEffective(poste, contexte.etat.ouvrages);
  // An item without a live composition puts its whole amount under nonVentile.
  if (lignes == nullptr) {
    repartition.ajouter(lot, nonVentile, montant);
    return;
  }
  const auto& cout = contexte.couts.cout(*lignes);
  const auto nature = prix::fonctionNature(contexte.etat);
  std::vector<std::optional<prix::Nature>> natures;
  std::vector<prix::Nature> ordre;  // natures in the order they first appear
  // natures has one entry per composition line, nullopt when the line has no resource or no known
  // nature. ordre only takes natures of lines whose cost has an amount.
  for (std::size_t i = 0; i < lignes->size(); ++i) {
    const auto& ligne = (*lignes)[i];
    natures.push_back(ligne.ressourceId ? nature(*ligne.ressourceId) : std::nullopt);
    if (i < cout.lignes.size() && cout.lignes[i].montant && natures.back() &&
        std::find(ordre.begin(), ordre.end(), *natures.back()) == ordre.end()) {
      ordre.push_back(*natures.back());
    }
  }
  const auto parts = prix::repartitionParNature(cout, natures);
  if (!parts || ordre.empty()) {
    repartition.ajouter(lot, nonVentile, montant);
    return;
  }
  Decimal reparti;
  // Shares are percentages. Every nature but the last gets montant × share / 100: for 100 split
  // 60/40, the first gets 60 and the last 100 − 60 = 40. With a single nature the loop does
  // nothing and that nature gets everything.
  for (std::size_t i = 0; i + 1 < ordre.size(); ++i) {
    const Decimal part = montant * parts->at(ordre[i]) / Decimal(100);
    repartition.ajouter(lot, prix::nomNature(ordre[i]), part);
    reparti += part;
  }
  // The last nature takes the remainder, so the parts add up to the amount exactly.
  repartition.ajouter(lot, prix::nomNature(ordre.back()), montant - reparti);
}

Json montantJson(const MontantBudget& montant) {
  return {
      {"lot", montant.lot}, {"categorie", montant.categorie}, {"montant", montant.montant.texte()}};
}

Json ligneJson(const LigneBudget& ligne) {
  const auto consomme = consommation(ligne);
  return {{"lot", ligne.lot},
          {"categorie", ligne.categorie},
          {"budget", ligne.budget.texte()},
          {"reel", ligne.reel.texte()},
          {"ecart", ligne.ecart.texte()},
          {"consomme", consomme ? Json(consomme->texte()) : Json(nullptr)}};
}

Json groupeJson(const GroupeBudget& groupe) {
  return {{"lot", groupe.lot},
          {"budget", groupe.budget.texte()},
          {"reel", groupe.reel.texte()},
          {"ecart", groupe.ecart.texte()}};
}

Json lotsJson(const prix::StructureMetre& structure) {
  Json lots = Json::array();
  for (const std::size_t i : structure.racine) {
    const auto& element = structure.elements[i];
    if (element.type == TypeElement::lot) {
      lots.push_back(
          {{"id", element.id}, {"code", element.code}, {"designation", element.designation}});
    }
  }
  return lots;
}

}  // namespace

std::string lotDeTete(const prix::StructureMetre& structure, std::size_t element) {
  std::size_t courant = element;
  // Follows parent links up to the root; a root that is not a lot files the item under horsLot.
  while (const auto parent = structure.elements[courant].parent) {
    courant = *parent;
  }
  const auto& tete = structure.elements[courant];
  return tete.type == TypeElement::lot ? tete.id : std::string(horsLot);
}

std::vector<MontantBudget> budgetExecution(const prix::ContexteProjet& contexte) {
  // Without frozen prices there is no budget at all.
  if (!contexte.prix.gel) {
    return {};
  }
  Repartition repartition;
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    const auto& element = contexte.structure.elements[i];
    const auto fige = contexte.prix.gel->postes.find(element.id);
    const auto* quantite = contexte.quantite(i);
    // Skipped: anything that is not an item, items missing from the freeze or without a frozen
    // cost price, and items without a quantity.
    if (element.type != TypeElement::poste || fige == contexte.prix.gel->postes.end() ||
        !fige->second.debourse || quantite == nullptr || !quantite->quantite) {
      continue;
    }
    // An unreadable frozen cost price skips the item silently.
    const auto debourse = valeurs::lireNombreOuRien(*fige->second.debourse);
    if (!debourse) {
      continue;
    }
    const Decimal montant = *debourse * *quantite->quantite;
    const std::string lot = lotDeTete(contexte.structure, i);
    const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, element.id);
    switch (poste.source) {
      case prix::SourcePoste::sousTraitance:
        repartition.ajouter(lot, sousTraitance, montant);
        break;
      case prix::SourcePoste::direct:
        repartition.ajouter(lot, nonVentile, montant);
        break;
      case prix::SourcePoste::ouvrage:
        repartirOuvrage(contexte, poste, lot, montant, repartition);
        break;
    }
    // Site costs come on top of the amount, as a percentage of it, for every source including
    // subcontracting; a zero percentage adds nothing, since ajouter drops zeros.
    if (const auto fraisChantierPourcent =
            valeurs::lireNombreOuRien(fige->second.k.pourcents.fraisChantier)) {
      repartition.ajouter(lot, fraisChantier, montant * *fraisChantierPourcent / Decimal(100));
    }
  }
  return std::move(repartition).resultat();
}

std::vector<CoutReel> lireCouts(const Json& couts) {
  std::vector<CoutReel> lus;
  // A non-array reads as no costs. An unreadable amount is kept as none, and lignesBudget then
  // leaves it out.
  if (!couts.is_array()) {
    return lus;
  }
  lus.reserve(couts.size());
  for (const Json& cout : couts) {
    lus.push_back({prix::texteChamp(cout, "lotId"), prix::texteChamp(cout, "categorie"),
                   valeurs::lireNombreOuRien(prix::texteChamp(cout, "montant"))});
  }
  return lus;
}

std::vector<LigneBudget> lignesBudget(std::span<const MontantBudget> budget,
                                      std::span<const CoutReel> couts) {
  std::vector<LigneBudget> lignes;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  // Budget lines come first, in budget order; pairs that only the real costs name follow in the
  // order they first appear.
  for (const MontantBudget& montant : budget) {
    index.try_emplace({montant.lot, montant.categorie}, lignes.size());
    lignes.push_back({montant.lot, montant.categorie, montant.montant, {}, {}});
  }
  for (const CoutReel& cout : couts) {
    if (!cout.montant) {
      continue;
    }
    const auto [position, nouveau] = index.try_emplace({cout.lot, cout.categorie}, lignes.size());
    if (nouveau) {
      lignes.push_back({cout.lot, cout.categorie, {}, {}, {}});
    }
    // Several costs on the same pair add up.
    lignes[position->second].reel += *cout.montant;
  }
  for (LigneBudget& ligne : lignes) {
    // A positive gap means spending above budget.
    ligne.ecart = ligne.reel - ligne.budget;
  }
  return lignes;
}

std::optional<Decimal> consommation(const LigneBudget& ligne) {
  if (ligne.budget.estZero()) {
    return std::nullopt;
  }
  // Percentage of the budget consumed, to the unit: real 150 on a budget of 120 gives 125. Null
  // when the budget is zero.
  return (ligne.reel / ligne.budget * Decimal(100)).arrondi(0);
}

std::vector<GroupeBudget> groupesBudget(const prix::StructureMetre& structure,
                                        std::span<const LigneBudget> lignes) {
  std::vector<std::string> ordre;
  for (const std::size_t i : structure.racine) {
    if (structure.elements[i].type == TypeElement::lot) {
      ordre.push_back(structure.elements[i].id);
    }
  }
  // horsLot comes last, after the root lots; a lot with no line is left out, and a line whose lot
  // is neither a root lot nor horsLot joins no group.
  ordre.emplace_back(horsLot);
  std::vector<GroupeBudget> groupes;
  for (const std::string& lot : ordre) {
    GroupeBudget groupe{lot, {}, {}, {}};
    bool rempli = false;
    for (const LigneBudget& ligne : lignes) {
      if (ligne.lot == lot) {
        groupe.budget += ligne.budget;
        groupe.reel += ligne.reel;
        rempli = true;
      }
    }
    if (rempli) {
      groupe.ecart = groupe.reel - groupe.budget;
      groupes.push_back(std::move(groupe));
    }
  }
  return groupes;
}

TotauxBudget totauxBudget(std::span<const LigneBudget> lignes, const Decimal& marche) {
  TotauxBudget totaux;
  for (const LigneBudget& ligne : lignes) {
    totaux.budget += ligne.budget;
    totaux.reel += ligne.reel;
    // Each line is projected at the larger of real and budget, so overspending raises the
    // projection and underspending does not lower it: budget 100 with real 80 counts 100, with
    // real 130 counts 130. depassement is thus the sum of the overspends.
    totaux.projete += std::max(ligne.reel, ligne.budget);
  }
  totaux.depassement = totaux.projete - totaux.budget;
  totaux.margePrevue = marche - totaux.budget;
  totaux.margeProjetee = marche - totaux.projete;
  return totaux;
}

Json calculBudget(const prix::ContexteProjet& contexte, std::span<const CoutReel> couts) {
  const auto budget = budgetExecution(contexte);
  const auto lignes = lignesBudget(budget, couts);
  const auto dqe = dqe::resumeDqe(contexte);
  // Without a DQE summary the contract total is 0, and both margins are the negated costs.
  const Decimal marche = dqe ? dqe->dqe.totalHt : Decimal();
  const TotauxBudget totaux = totauxBudget(lignes, marche);
  Json montants = Json::array();
  for (const MontantBudget& montant : budget) {
    montants.push_back(montantJson(montant));
  }
  Json rangees = Json::array();
  for (const LigneBudget& ligne : lignes) {
    rangees.push_back(ligneJson(ligne));
  }
  Json groupes = Json::array();
  for (const GroupeBudget& groupe : groupesBudget(contexte.structure, lignes)) {
    groupes.push_back(groupeJson(groupe));
  }
  return {{"devise", contexte.devise},
          {"decimales", contexte.decimales},
          {"marche", marche.texte()},
          {"lots", lotsJson(contexte.structure)},
          {"budget", std::move(montants)},
          {"lignes", std::move(rangees)},
          {"groupes", std::move(groupes)},
          {"totaux",
           {{"budget", totaux.budget.texte()},
            {"reel", totaux.reel.texte()},
            {"projete", totaux.projete.texte()},
            {"depassement", totaux.depassement.texte()},
            {"margePrevue", totaux.margePrevue.texte()},
            {"margeProjetee", totaux.margeProjetee.texte()}}}};
}

}  // namespace korvane::budget
