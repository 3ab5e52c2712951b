/*
 * Simulates a price increase on a set of projects. It gives each project a row, then sums those
 * rows per currency. simulerHausse computes the resource increases once and, for each project
 * whose status maps to a group, builds a ContexteProjet and a LigneSimulation. Study projects get
 * a full re-costed total under increased prices. Every project gets the extra cost of its items,
 * found by costing each assembly line at price × fraction. versJson then derives the gap or the
 * lost margin from a row, and totauxSimulation adds up the JSON rows by currency.
 */
#include "korvane/hausse/simulation.hpp"

#include <algorithm>
#include <iterator>

#include "korvane/dqe/document.hpp"
#include "korvane/dqe/resume.hpp"
#include "korvane/prix/poste.hpp"
#include "korvane/prix/pourcents.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::hausse {
namespace {

using prix::TypeElement;

// An absent value becomes JSON null rather than empty text.
Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// The project's price function on increased library and project prices, mark-ups after.
prix::FonctionPrix prixAugmentesDuProjet(const prix::ContexteProjet& contexte,
                                         const HaussesRessources& hausses) {
  // The lambda holds contexte and hausses by reference, so the returned function must not be used
  // once either of them is gone. In totalAugmente, both outlive the function.
  prix::FonctionPrix base = [&contexte,
                             &hausses](std::string_view ressourceId) -> std::optional<std::string> {
    // The increase is applied to the resolved raw price. Mark-ups and social charges come after
    // it, in prixMajores. A price that does not resolve stays absent.
    const auto resolu = prix::prixPourProjet(contexte.etat, contexte.projetId, ressourceId);
    return resolu ? std::optional(augmenter(resolu->valeur, hausses, ressourceId)) : std::nullopt;
  };
  // The project's own materials mark-up, when set, wins over the parameters' default.
  return prix::prixMajores(
      std::move(base), prix::fonctionNature(contexte.etat),
      contexte.prix.majorationMateriaux.value_or(contexte.parametres.majorationMateriaux),
      contexte.parametres.chargesSociales);
}

// The increase of one unit of an assembly: its lines costed at price × p / 100.
Decimal surcoutUnitaire(const prix::ContexteProjet& contexte, const HaussesRessources& hausses,
                        const std::vector<prix::LigneComposition>& lignes) {
  // Each line is costed at the increase alone rather than at the full price, so the composition
  // total is the extra cost of one unit. For example, a price of 100 with a fraction of 0.05 gives
  // a line price of 5, with quantity and waste kept.
  std::vector<prix::LigneCout> augmentees;
  for (const auto& ligne : lignes) {
    // Lines not tied to a resource add no extra cost.
    if (!ligne.ressourceId) {
      continue;
    }
    const auto hausse = hausses.find(*ligne.ressourceId);
    const auto prixActuel = contexte.prixMajore(*ligne.ressourceId);
    // A resource with no matching rule, a rule with an unreadable percentage, or no current price
    // leaves its line out.
    if (hausse == hausses.end() || !hausse->second.fraction || !prixActuel) {
      continue;
    }
    try {
      const auto prix = valeurs::lireNombre(*prixActuel);
      if (prix) {
        augmentees.push_back(
            {ligne.quantite, ligne.perte, (*prix * *hausse->second.fraction).texte()});
      }
    } catch (const valeurs::CalcError&) {
      // A price that does not read costs nothing more, as its line costs nothing now.
    }
  }
  // debourseComposition applies quantity and waste to each line, just as it would for the real
  // price.
  return prix::debourseComposition(augmentees).total;
}

// The increase of an item, none when an amount leaves the limits (montantHorsLimites).
std::optional<Decimal> surcoutPoste(const prix::ContexteProjet& contexte,
                                    const HaussesRessources& hausses,
                                    const std::vector<prix::LigneComposition>& lignes,
                                    const Decimal& quantite) {
  // The catch also covers CalcError thrown while costing the lines, not only the product below.
  try {
    const Decimal unitaire = surcoutUnitaire(contexte, hausses, lignes);
    // Limits are checked before multiplying, so an out-of-range item reports nothing instead of a
    // huge amount.
    if (!prix::montantHorsLimites(quantite, unitaire)) {
      return unitaire * quantite;
    }
  } catch (const valeurs::CalcError&) {
    // An increased price or line amount out of range.
  }
  return std::nullopt;
}

}  // namespace

Surcout surcoutProjet(const prix::ContexteProjet& contexte, const HaussesRessources& hausses) {
  Surcout resultat;
  // The index i serves both for the element and for contexte.quantite(i), so quantities follow the
  // same order as the structure elements.
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    const auto& element = contexte.structure.elements[i];
    if (element.type != TypeElement::poste) {
      continue;
    }
    const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, element.id);
    // Only items priced from an assembly have lines to cost. All others fall under
    // postesNonDetailles.
    const auto* lignes = poste.source == prix::SourcePoste::ouvrage
                             ? prix::compositionEffective(poste, contexte.etat.ouvrages)
                             : nullptr;
    const auto* quantite = contexte.quantite(i);
    // An item with no lines, no quantity entry or an empty quantity is counted as not detailed and
    // adds nothing.
    if (lignes == nullptr || lignes->empty() || quantite == nullptr || !quantite->quantite) {
      ++resultat.postesNonDetailles;
      continue;
    }
    // An item whose amount leaves the limits is also counted as not detailed, so the extra cost
    // covers only the items counted in it.
    if (const auto surcout = surcoutPoste(contexte, hausses, *lignes, *quantite->quantite)) {
      resultat.surcout += *surcout;
    } else {
      ++resultat.postesNonDetailles;
    }
  }
  return resultat;
}

std::optional<Decimal> totalAugmente(const prix::ContexteProjet& contexte,
                                     const HaussesRessources& hausses) {
  // A project with no root has no total to re-cost.
  if (contexte.structure.racine.empty()) {
    return std::nullopt;
  }
  const prix::FonctionPrix prixAugmente = prixAugmentesDuProjet(contexte, hausses);
  // Assembly costs are computed from the increased prices, so every item priced from an assembly
  // is affected by the increase.
  const prix::CoutsCompositions couts(prixAugmente);
  // There is one value slot per structure element, at the same index. Elements that are not items
  // keep default values.
  std::vector<dqe::ValeursPoste> valeurs(contexte.structure.elements.size());
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const auto& element = contexte.structure.elements[i];
    if (element.type != TypeElement::poste) {
      continue;
    }
    if (const auto* quantite = contexte.quantite(i)) {
      valeurs[i].quantite = quantite->quantite;
    }
    prix::CalculPoste calcul =
        prix::calculPoste(contexte.prix, element.id, contexte.structure, contexte.parametres.k,
                          contexte.etat.ouvrages, couts, contexte.parametres.arrondi);
    // Amounts are limited against the item's quantity before its unit price is read.
    prix::bornerMontants(calcul, valeurs[i].quantite);
    if (calcul.prix) {
      valeurs[i].puHt = calcul.prix->pu;
    }
  }
  // Any CalcError while totalling, such as an overflow, makes the after-increase total absent
  // instead of failing the whole simulation.
  try {
    return dqe::totauxDqe(contexte.structure, valeurs,
                          dqe::fractionTva(prix::tvaProjet(contexte.prix, contexte.parametres.tva)),
                          contexte.decimales)
        .totalHt;
  } catch (const valeurs::CalcError&) {
    return std::nullopt;
  }
}

// Drafts are studies, while submitted, won and running projects are fixed. Any other status gives
// no group, so simulerHausse skips the project.
std::optional<Groupe> groupeDuStatut(std::string_view statut) {
  if (statut == "brouillon") {
    return Groupe::etude;
  }
  if (statut == "remise" || statut == "gagnee" || statut == "execution") {
    return Groupe::fige;
  }
  return std::nullopt;
}

LigneSimulation ligneSimulation(const prix::ContexteProjet& contexte, Groupe groupe,
                                const HaussesRessources& hausses) {
  // The current total comes from the unchanged price summary and is absent when resumeDqe gives
  // nothing.
  const auto dqe = dqe::resumeDqe(contexte);
  return {contexte.projetId,
          groupe,
          contexte.devise,
          contexte.decimales,
          dqe ? std::optional(dqe->dqe.totalHt) : std::nullopt,
          groupe == Groupe::etude ? totalAugmente(contexte, hausses) : std::nullopt,
          surcoutProjet(contexte, hausses)};
}

std::vector<LigneSimulation> simulerHausse(std::span<const ProjetSimule> projets,
                                           const Json& ressources, const Json& parametres,
                                           std::span<const Regle> regles) {
  // The increases are computed once and shared by every project in the run.
  const HaussesRessources hausses = haussesRessources(ressources, regles);
  std::vector<LigneSimulation> lignes;
  for (const ProjetSimule& projet : projets) {
    const std::string statut = prix::texteChamp(projet.affaire, "statut");
    const auto groupe = groupeDuStatut(statut);
    // A project is skipped when its status has no group or when it has no take-off, which
    // metreOuNul reports as null.
    if (!groupe || projet.metre.is_null()) {
      continue;
    }
    const prix::ContexteProjet contexte(prix::EntreesProjet{
        prix::texteChamp(projet.affaire, "id"), prix::texteChamp(projet.affaire, "devise"), statut,
        projet.metre, projet.prix, ressources, parametres});
    lignes.push_back(ligneSimulation(contexte, *groupe, hausses));
  }
  return lignes;
}

Json versJson(const LigneSimulation& ligne) {
  std::optional<Decimal> ecart;
  std::optional<Decimal> margePerdue;
  // For a study with a total of 1000 and a total after increase of 1050, the gap is 50. A missing
  // total on either side leaves it null.
  if (ligne.groupe == Groupe::etude && ligne.totalHt && ligne.totalApres) {
    ecart = *ligne.totalApres - *ligne.totalHt;
  }
  if (ligne.groupe == Groupe::fige && ligne.totalHt && !ligne.totalHt->estZero()) {
    // The lost margin is a percentage of the current total. An extra cost of 30 on a total of 1000
    // gives 3.0, rounded to one decimal. A zero total leaves it null rather than dividing by zero.
    margePerdue = (ligne.surcout.surcout / *ligne.totalHt * Decimal(100)).arrondi(1);
  }
  return {{"affaireId", ligne.affaireId},
          {"groupe", ligne.groupe == Groupe::etude ? "etude" : "fige"},
          {"devise", ligne.devise},
          {"decimales", ligne.decimales},
          {"totalHt", texteOuNull(ligne.totalHt)},
          {"totalApres", texteOuNull(ligne.totalApres)},
          {"ecart", texteOuNull(ecart)},
          {"margePerdue", texteOuNull(margePerdue)},
          {"surcout", ligne.surcout.surcout.texte()},
          {"postesNonDetailles", ligne.surcout.postesNonDetailles}};
}

Json totauxSimulation(const Json& lignes) {
  // One running total per currency, kept in the order each currency first appears.
  struct Total {
    std::string devise;
    int decimales = 0;
    Decimal totalHt, surcout, margePerdue, ecartEtudes;
  };
  std::vector<Total> totaux;
  // A missing or unreadable amount counts as zero, so null gaps and margins add nothing.
  const auto montant = [](const Json& ligne, std::string_view champ) {
    return valeurs::lireNombreOuRien(prix::texteChamp(ligne, champ)).value_or(Decimal());
  };
  for (const Json& ligne : lignes) {
    const std::string devise = prix::texteChamp(ligne, "devise");
    // Currencies are found by linear search over the few totals seen so far.
    auto total = std::find_if(totaux.begin(), totaux.end(),
                              [&](const Total& connu) { return connu.devise == devise; });
    if (total == totaux.end()) {
      // The number of decimals comes from the first row of each currency. If it is unreadable, it
      // becomes 0.
      const auto decimales = valeurs::lireNombreOuRien(prix::texteChamp(ligne, "decimales"));
      totaux.push_back({devise,
                        static_cast<int>(decimales.value_or(Decimal()).versEntier().value_or(0)),
                        {},
                        {},
                        {},
                        {}});
      total = std::prev(totaux.end());
    }
    total->totalHt += montant(ligne, "totalHt");
    total->surcout += montant(ligne, "surcout");
    // Each row's extra cost goes into surcout. For fixed rows, that same amount is also added to
    // margePerdue. Every other row instead adds its gap to ecartEtudes.
    if (prix::texteChamp(ligne, "groupe") == "fige") {
      total->margePerdue += montant(ligne, "surcout");
    } else {
      total->ecartEtudes += montant(ligne, "ecart");
    }
  }
  Json resultat = Json::array();
  for (const Total& total : totaux) {
    resultat.push_back({{"devise", total.devise},
                        {"decimales", total.decimales},
                        {"totalHt", total.totalHt.texte()},
                        {"surcout", total.surcout.texte()},
                        {"margePerdue", total.margePerdue.texte()},
                        {"ecartEtudes", total.ecartEtudes.texte()}});
  }
  return resultat;
}

}  // namespace korvane::hausse
