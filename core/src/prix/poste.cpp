/*
 * Prices one item. The direct cost comes either from the frozen record or from live data: a typed
 * amount, or a composition of resource lines priced through a FonctionPrix. K and the unit price
 * follow from it. CoutsCompositions caches each composition's result by the address of its line
 * vector, so items sharing one ouvrage cost it once. bornerMontants clears amounts that grow too
 * large once multiplied by the quantity.
 */
#include "korvane/prix/poste.hpp"

#include <utility>

#include "korvane/prix/pourcents.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::prix {
namespace {

using valeurs::CalcError;

// Direct cost and uncounted lines of a live item.
void debourseVivant(const PrixPoste& poste, const Ouvrages& ouvrages,
                    const CoutsCompositions& couts, CalculPoste& calcul) {
  // For any source other than ouvrage, the typed amount is used, and text that does not parse
  // leaves no cost.
  if (poste.source != SourcePoste::ouvrage) {
    calcul.debourse = valeurs::lireNombreOuRien(poste.debourse);
    return;
  }
  const auto* lignes = compositionEffective(poste, ouvrages);
  // A missing or empty composition leaves no cost and sets no error.
  if (lignes == nullptr || lignes->empty()) {
    return;
  }
  const ResultatComposition& cout = couts.cout(*lignes);
  if (cout.erreur) {
    calcul.erreur = cout.erreur;
    return;
  }
  calcul.debourse = cout.total;
  calcul.lignesEnErreur = cout.lignesEnErreur;
}

}  // namespace

const std::vector<LigneComposition>* compositionEffective(const PrixPoste& poste,
                                                          const Ouvrages& ouvrages) {
  // The item's own composition takes precedence over the lines of the ouvrage it references.
  if (poste.composition) {
    return &*poste.composition;
  }
  if (!poste.ouvrageId) {
    return nullptr;
  }
  const auto ouvrage = ouvrages.find(*poste.ouvrageId);
  return ouvrage == ouvrages.end() ? nullptr : &ouvrage->second.lignes;
}

std::vector<LigneCout> lignesCout(const std::vector<LigneComposition>& lignes,
                                  const FonctionPrix& prix) {
  std::vector<LigneCout> cout;
  cout.reserve(lignes.size());
  for (const LigneComposition& ligne : lignes) {
    cout.push_back(
        {ligne.quantite, ligne.perte, ligne.ressourceId ? prix(*ligne.ressourceId) : std::nullopt});
  }
  return cout;
}

const ResultatComposition& CoutsCompositions::cout(
    const std::vector<LigneComposition>& lignes) const {
  // Results are keyed by the vector's address, so the vectors must stay alive and in place while
  // the cache is used. Two equal vectors at different addresses are each computed once. Errors are
  // cached as well.
  auto trouve = couts_.find(&lignes);
  if (trouve == couts_.end()) {
    ResultatComposition resultat;
    try {
      resultat = debourseComposition(lignesCout(lignes, prix_));
    } catch (const CalcError& erreur) {
      resultat.erreur = erreur.what();
    }
    trouve = couts_.emplace(&lignes, std::move(resultat)).first;
  }
  return trouve->second;
}

CalculPoste calculPoste(const PrixProjet& prix, const std::string& posteId,
                        const StructureMetre& structure, const PourcentsK& pourcentsEntreprise,
                        const Ouvrages& ouvrages, const CoutsCompositions& couts,
                        const Arrondi& arrondi) {
  CalculPoste calcul;
  const Arrondi* arrondiApplique = &arrondi;
  // Under a freeze, the frozen rounding applies to every item. An item absent from the freeze
  // keeps no cost and a default K.
  if (prix.gel) {
    arrondiApplique = &prix.gel->arrondi;
    const auto fige = prix.gel->postes.find(posteId);
    if (fige != prix.gel->postes.end()) {
      calcul.debourse =
          fige->second.debourse ? valeurs::lireNombreOuRien(*fige->second.debourse) : std::nullopt;
      calcul.lignesEnErreur = fige->second.lignesEnErreur;
      calcul.k = fige->second.k;
    }
  } else {
    debourseVivant(prixPoste(prix, posteId), ouvrages, couts, calcul);
    calcul.k = pourcentsPoste(pourcentsEntreprise, prix, structure, posteId);
  }
  const auto benefice = valeurs::lireNombreOuRien(calcul.k.pourcents.benefice);
  calcul.beneficeNegatif = benefice && benefice->signe() < 0;
  try {
    const FractionsK fractions = pourcentsVersFractions(calcul.k.pourcents);
    if (calcul.debourse) {
      calcul.prix = prixUnitaire(*calcul.debourse, fractions, *arrondiApplique);
    } else if (!prix.gel) {
      prixUnitaire(Decimal(), fractions, *arrondiApplique);
    }
  } catch (const CalcError&) {
    calcul.kImpossible = true;
    calcul.prix.reset();
  }
  return calcul;
}

bool montantHorsLimites(const Decimal& quantite, const Decimal& valeur) {
  // A CalcError while multiplying, for example on overflow, also counts as out of limits.
  static const Decimal limite = Decimal::depuisMantisse(1, Decimal::exposantMax - 9);
  try {
    return (quantite * valeur).valeurAbsolue() >= limite;
  } catch (const CalcError&) {
    return true;
  }
}

void bornerMontants(CalculPoste& calcul, const std::optional<Decimal>& quantite) {
  if (!quantite) {
    return;
  }
  // If either the cost or the unit price is too large, both are cleared and the error is set.
  if ((calcul.debourse && montantHorsLimites(*quantite, *calcul.debourse)) ||
      (calcul.prix && montantHorsLimites(*quantite, calcul.prix->pu))) {
    calcul.erreur = "Nombre trop grand";
    calcul.debourse.reset();
    calcul.prix.reset();
  }
}

Json versJson(const CalculPoste& calcul) {
  Json json = {{"debourse", calcul.debourse ? Json(calcul.debourse->texte()) : Json(nullptr)},
               {"lignesEnErreur", calcul.lignesEnErreur},
               {"k", versJson(calcul.k)},
               {"prix", calcul.prix ? versJson(*calcul.prix) : Json(nullptr)},
               {"kImpossible", calcul.kImpossible},
               {"beneficeNegatif", calcul.beneficeNegatif}};
  // "erreur" is written only when an error was recorded.
  if (calcul.erreur) {
    json["erreur"] = *calcul.erreur;
  }
  return json;
}

}  // namespace korvane::prix
