#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/prix/composition.hpp"
#include "korvane/prix/k.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/ressources.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

using Ouvrages = std::unordered_map<std::string, Ouvrage>;

// The composition an item is costed with: its own copy, else its assembly's lines, else none.
// Never fails.
const std::vector<LigneComposition>* compositionEffective(const PrixPoste& poste,
                                                          const Ouvrages& ouvrages);

// Composition lines as costing lines, each price taken from the price function. Never fails.
std::vector<LigneCout> lignesCout(const std::vector<LigneComposition>& lignes,
                                  const FonctionPrix& prix);

// The costing of each composition under one price function, worked out when first asked for:
// items share their assembly's lines, so a project costs as many compositions as it uses
// assemblies (plus the items' own copies), not one per item. Keyed by the lines' address, which
// must stay put while this object lives; not to be shared between threads.
class CoutsCompositions {
 public:
  // `prix` must outlive this object.
  explicit CoutsCompositions(const FonctionPrix& prix) : prix_(prix) {}

  // debourseComposition of the lines priced with the function; a price or an amount out of
  // range gives a result holding its message. Never fails.
  const ResultatComposition& cout(const std::vector<LigneComposition>& lignes) const;

  // Drops the costing of these lines (before they change, or their prices do), or of all.
  void oublier(const std::vector<LigneComposition>& lignes) { couts_.erase(&lignes); }
  void vider() { couts_.clear(); }

 private:
  const FonctionPrix& prix_;
  mutable std::unordered_map<const std::vector<LigneComposition>*, ResultatComposition> couts_;
};

// The calculation of an item (`CalculPoste`).
struct CalculPoste {
  std::optional<Decimal> debourse;
  int lignesEnErreur = 0;
  DetailK k;
  std::optional<PrixUnitaire> prix;
  bool kImpossible = false;
  bool beneficeNegatif = false;
  // Why the item has no direct cost: a price or an amount out of range, in its composition or
  // once multiplied by its quantity. The item is then not counted (no direct cost, no price).
  std::optional<std::string> erreur;

  friend bool operator==(const CalculPoste&, const CalculPoste&) = default;
};

// Direct cost, K and selling price of an item; from the freeze snapshot when there is one.
// Never fails: unreadable percentages or rounding set kImpossible, a composition out of range
// sets erreur.
CalculPoste calculPoste(const PrixProjet& prix, const std::string& posteId,
                        const StructureMetre& structure, const PourcentsK& pourcentsEntreprise,
                        const Ouvrages& ouvrages, const CoutsCompositions& couts,
                        const Arrondi& arrondi);

// Whether quantité × valeur reaches 10^990, or the numbers' range: an item's amount stays below,
// so that sums of up to 10^9 items stay in range. Never fails.
bool montantHorsLimites(const Decimal& quantite, const Decimal& valeur);

// Leaves the item uncounted, with the out-of-range message, when its quantity times its direct
// cost or its selling price is out of limits (montantHorsLimites).
void bornerMontants(CalculPoste& calcul, const std::optional<Decimal>& quantite);

// {debourse, lignesEnErreur, k, prix, kImpossible, beneficeNegatif, erreur?}
Json versJson(const CalculPoste& calcul);

}  // namespace korvane::prix
