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

namespace {

bool prixAncien(const EtatRessources& etat, std::string_view projetId, std::string_view ressourceId,
                std::int64_t maintenantMs) {
  const auto prix = prixPourProjet(etat, projetId, ressourceId);
  if (!prix || prix->genre != GenrePrix::bibliotheque) {
    return false;
  }
  const auto majLe = instantIso(prix->entree->majLe);
  return majLe && *majLe < maintenantMs - ageMaxPrixMs;
}

}  // namespace

int nombrePrixAnciens(const EtatRessources& etat, std::string_view projetId,
                      const std::vector<std::string>& necessaires, std::int64_t maintenantMs) {
  return static_cast<int>(
      std::count_if(necessaires.begin(), necessaires.end(), [&](const std::string& ressourceId) {
        return prixAncien(etat, projetId, ressourceId, maintenantMs);
      }));
}

void PrixAnciens::recompter(const StructureMetre& structure, const PrixProjet& prix,
                            const EtatRessources& etat, std::string_view projetId,
                            std::int64_t maintenantMs) {
  necessaires_ = ressourcesNecessaires(structure, prix, etat.ouvrages);
  reexaminer(etat, projetId, maintenantMs);
}

void PrixAnciens::reexaminer(const EtatRessources& etat, std::string_view projetId,
                             std::int64_t maintenantMs) {
  anciens_.assign(necessaires_.size(), 0);
  nombre_ = 0;
  for (std::size_t i = 0; i < necessaires_.size(); ++i) {
    anciens_[i] = prixAncien(etat, projetId, necessaires_[i], maintenantMs) ? 1 : 0;
    nombre_ += anciens_[i];
  }
}

void PrixAnciens::reexaminerUne(const EtatRessources& etat, std::string_view projetId,
                                std::int64_t maintenantMs, std::string_view ressourceId) {
  const auto trouve = std::lower_bound(necessaires_.begin(), necessaires_.end(), ressourceId);
  if (trouve == necessaires_.end() || *trouve != ressourceId) {
    return;
  }
  char& ancien = anciens_[static_cast<std::size_t>(trouve - necessaires_.begin())];
  nombre_ -= ancien;
  ancien = prixAncien(etat, projetId, ressourceId, maintenantMs) ? 1 : 0;
  nombre_ += ancien;
}

}  // namespace korvane::prix
