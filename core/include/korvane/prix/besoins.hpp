#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/prix/poste.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/ressources.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

// A library price is old when its update lies more than 180 days before now.
inline constexpr std::int64_t ageMaxPrixMs = 15'552'000'000;

// Resources used by the compositions of the items priced from an assembly, in order and each
// once. Never fails.
std::vector<std::string> ressourcesNecessaires(const StructureMetre& structure,
                                               const PrixProjet& prix, const Ouvrages& ouvrages);

// How the needed resources are priced: without a project price and with an old library price
// (a price whose date does not read is not old), or without any price.
struct BilanPrix {
  int anciens = 0;
  int sansPrix = 0;

  friend bool operator==(const BilanPrix&, const BilanPrix&) = default;
};

// How one needed resource is priced.
enum class EtatPrix : char { aJour, ancien, sansPrix };

// The BilanPrix of these needed resources. Never fails.
BilanPrix bilanPrix(const EtatRessources& etat, std::string_view projetId,
                    const std::vector<std::string>& necessaires, std::int64_t maintenantMs);

// bilanPrix kept between the edits of a project: the needed resources and how each one is
// priced, so that an edit reads again only what it reaches.
class PrixNecessaires {
 public:
  // The needed resources found again, then every one's price.
  void recompter(const StructureMetre& structure, const PrixProjet& prix,
                 const EtatRessources& etat, std::string_view projetId, std::int64_t maintenantMs);
  // Every needed resource's price again, the needed resources kept.
  void reexaminer(const EtatRessources& etat, std::string_view projetId, std::int64_t maintenantMs);
  // The price of each resource named again (those not needed are skipped).
  template <class Noms>
  void reexaminer(const EtatRessources& etat, std::string_view projetId, std::int64_t maintenantMs,
                  const Noms& ressources) {
    for (const auto& id : ressources) {
      reexaminerUne(etat, projetId, maintenantMs, id);
    }
  }

  [[nodiscard]] const BilanPrix& bilan() const { return bilan_; }

 private:
  void reexaminerUne(const EtatRessources& etat, std::string_view projetId,
                     std::int64_t maintenantMs, std::string_view ressourceId);

  std::vector<std::string> necessaires_;  // sorted
  std::vector<EtatPrix> etats_;           // aligned on necessaires_
  BilanPrix bilan_;
};

}  // namespace korvane::prix
