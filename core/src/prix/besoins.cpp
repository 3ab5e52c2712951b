#include "korvane/prix/besoins.hpp"

#include "korvane/prix/horodatage.hpp"

namespace korvane::prix {

std::set<std::string, std::less<>> ressourcesNecessaires(const StructureMetre& structure,
                                                         const PrixProjet& prix,
                                                         const Ouvrages& ouvrages) {
  std::set<std::string, std::less<>> necessaires;
  for (const ElementMetre& element : structure.elements) {
    if (element.type != TypeElement::poste) {
      continue;
    }
    const PrixPoste& poste = prixPoste(prix, element.id);
    if (poste.source != SourcePoste::ouvrage) {
      continue;
    }
    if (const auto* lignes = compositionEffective(poste, ouvrages)) {
      for (const LigneComposition& ligne : *lignes) {
        if (ligne.ressourceId) {
          necessaires.insert(*ligne.ressourceId);
        }
      }
    }
  }
  return necessaires;
}

int nombrePrixAnciens(const EtatRessources& etat, std::string_view projetId,
                      const std::set<std::string, std::less<>>& necessaires,
                      std::int64_t maintenantMs) {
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
