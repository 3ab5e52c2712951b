/*
 * Works out which resources a project's priced items need, and how many of those have a stale or
 * missing price. ressourcesNecessaires walks the structure and gathers the sorted, distinct
 * resource ids of each item priced from an assembly. bilanPrix counts states for a given list.
 * PrixNecessaires keeps that list, a vector of states parallel to it and a running bilan:
 * recompter rebuilds all three, reexaminer reassesses every state, and reexaminerUne swaps one
 * resource's state by removing its old count and adding the new one.
 */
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
  // Views into the composition lines; they stay valid until the return copies them into strings.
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
    // Compositions are deduplicated by address, so items sharing one list of lines read it once.
    if (lignes == nullptr || !vues.insert(lignes).second) {
      continue;
    }
    for (const LigneComposition& ligne : *lignes) {
      if (ligne.ressourceId) {
        ids.emplace_back(*ligne.ressourceId);
      }
    }
  }
  // Sorting and removing duplicates give the sorted list that reexaminerUne searches with
  // lower_bound.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return {ids.begin(), ids.end()};
}

namespace {

EtatPrix etatPrix(const EtatRessources& etat, std::string_view projetId,
                  std::string_view ressourceId, std::int64_t maintenantMs) {
  const auto prix = prixPourProjet(etat, projetId, ressourceId);
  if (!prix) {
    return EtatPrix::sansPrix;
  }
  // A project override counts as up to date whatever its age.
  if (prix->genre != GenrePrix::bibliotheque) {
    return EtatPrix::aJour;
  }
  const auto majLe = instantIso(prix->entree->majLe);
  // A price is stale only when its date parses and lies more than ageMaxPrixMs before now; with
  // now 1000 and a limit of 100, 899 is stale and 900 is not. An unreadable date counts as up to
  // date.
  return majLe && *majLe < maintenantMs - ageMaxPrixMs ? EtatPrix::ancien : EtatPrix::aJour;
}

// sens +1 adds a state and -1 removes it; an up-to-date state changes neither count.
void compter(BilanPrix& bilan, EtatPrix etat, int sens) {
  bilan.anciens += etat == EtatPrix::ancien ? sens : 0;
  bilan.sansPrix += etat == EtatPrix::sansPrix ? sens : 0;
}

}  // namespace

BilanPrix bilanPrix(const EtatRessources& etat, std::string_view projetId,
                    const std::vector<std::string>& necessaires, std::int64_t maintenantMs) {
  BilanPrix bilan;
  for (const std::string& ressourceId : necessaires) {
    compter(bilan, etatPrix(etat, projetId, ressourceId, maintenantMs), 1);
  }
  return bilan;
}

void PrixNecessaires::recompter(const StructureMetre& structure, const PrixProjet& prix,
                                const EtatRessources& etat, std::string_view projetId,
                                std::int64_t maintenantMs) {
  // The list must be rebuilt before reexaminer, which sizes etats_ from it.
  necessaires_ = ressourcesNecessaires(structure, prix, etat.ouvrages);
  reexaminer(etat, projetId, maintenantMs);
}

void PrixNecessaires::reexaminer(const EtatRessources& etat, std::string_view projetId,
                                 std::int64_t maintenantMs) {
  etats_.clear();
  etats_.reserve(necessaires_.size());
  bilan_ = {};
  for (const std::string& ressourceId : necessaires_) {
    etats_.push_back(etatPrix(etat, projetId, ressourceId, maintenantMs));
    compter(bilan_, etats_.back(), 1);
  }
}

void PrixNecessaires::reexaminerUne(const EtatRessources& etat, std::string_view projetId,
                                    std::int64_t maintenantMs, std::string_view ressourceId) {
  // Relies on necessaires_ being sorted and on etats_ matching it index by index. A resource that
  // is not needed is ignored.
  const auto trouve = std::lower_bound(necessaires_.begin(), necessaires_.end(), ressourceId);
  if (trouve == necessaires_.end() || *trouve != ressourceId) {
    return;
  }
  EtatPrix& etatUne = etats_[static_cast<std::size_t>(trouve - necessaires_.begin())];
  // Removing the old state before adding the new one keeps bilan_ equal to a full recount.
  compter(bilan_, etatUne, -1);
  etatUne = etatPrix(etat, projetId, ressourceId, maintenantMs);
  compter(bilan_, etatUne, 1);
}

}  // namespace korvane::prix
