#include "korvane/prix/besoins.hpp"

#include <algorithm>
#include <unordered_set>

#include "korvane/prix/horodatage.hpp"

namespace korvane::prix {

std::vector<std::string> ressourcesNecessaires(const StructureMetre& structure,
                                               const PrixProjet& prix, const Ouvrages& ouvrages) {
  // Items share their assembly's lines: each composition is read once, and the ids are sorted
  // once in one block of memory rather than searched for in a tree at every line.
  std::unordered_set<const std::vector<LigneComposition>*> vues;
  std::vector<std::string_view> ids;
  for (const ElementMetre& element : structure.elements) {
    if (element.type != TypeElement::poste) {
      continue;
    }
    const PrixPoste& poste = prixPoste(prix, element.id);
    if (poste.source != SourcePoste::ouvrage) {
      continue;
    }
    const auto* lignes = compositionEffective(poste, ouvrages);
    if (lignes == nullptr || !vues.insert(lignes).second) {
      continue;
    }
    for (const LigneComposition& ligne : *lignes) {
      if (ligne.ressourceId) {
        ids.emplace_back(*ligne.ressourceId);
      }
    }
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return {ids.begin(), ids.end()};
}

int nombrePrixAnciens(const EtatRessources& etat, std::string_view projetId,
                      const std::vector<std::string>& necessaires, std::int64_t maintenantMs) {
  int anciens = 0;
  for (const std::string& ressourceId : necessaires) {
    const auto prix = prixPourProjet(etat, projetId, ressourceId);
    if (!prix || prix->genre != GenrePrix::bibliotheque) {
      continue;
    }
    const auto majLe = instantIso(prix->entree->majLe);
    if (majLe && *majLe < maintenantMs - ageMaxPrixMs) {
      ++anciens;
    }
  }
  return anciens;
}

}  // namespace korvane::prix
