// The project's coarse calculation at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/projet/calcul.hpp"

namespace korvane::appel {
namespace {

Json appelCalculProjet(const Json& entree) {
  return projet::calculProjet(prix::lireEntreesProjet(entree), texte(entree, "maintenant"));
}

constexpr std::array appels{
    Appel{"calculProjet", appelCalculProjet},
};

}  // namespace

std::span<const Appel> appelsProjet() { return appels; }

}  // namespace korvane::appel
