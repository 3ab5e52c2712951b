// The project's coarse calculation at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/projet/calcul.hpp"
#include "korvane/projet/parcours.hpp"

namespace korvane::appel {
namespace {

Json appelCalculProjet(const Json& entree) {
  // Splits the input into the project entries and the "maintenant" text, then runs the full
  // calculation.
  const projet::EntreeCalcul lue = projet::lireEntreeCalcul(entree);
  return projet::calculProjet(lue.entrees, lue.maintenant);
}

Json appelEtapeSuivante(const Json& entree) {
  const Json& resume = champ(entree, "resume");
  std::optional<projet::ResumeProjet> lu;
  // A null or absent resume passes an empty optional, which a draft turns into the "commencer"
  // step.
  if (!resume.is_null()) {
    // The stored counts are read as integers and narrowed to int.
    lu = projet::ResumeProjet{valeurs::versDecimal(texte(resume, "totalHt")),
                              texte(resume, "devise"), static_cast<int>(entier(resume, "postes")),
                              static_cast<int>(entier(resume, "incomplets")),
                              static_cast<int>(entier(resume, "sansQuantite"))};
  }
  return projet::versJson(projet::etapeSuivante(texte(entree, "statut"), lu));
}

// Maps each call name to its handler. The array has static storage, so the span from appelsProjet
// stays valid.
constexpr std::array appels{
    Appel{"calculProjet", appelCalculProjet},
    Appel{"etapeSuivante", appelEtapeSuivante},
};

}  // namespace

std::span<const Appel> appelsProjet() { return appels; }

}  // namespace korvane::appel
