// The execution budget at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/budget/budget.hpp"

namespace korvane::appel {
namespace {

// Checked here so that a non-array is reported as an error; lireCouts alone would read it as no
// costs at all.
Json appelCalculBudget(const Json& entree) {
  const Json& couts = champ(entree, "couts");
  if (!couts.is_array()) {
    throw EntreeInvalide("couts", "liste attendue");
  }
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  return budget::calculBudget(contexte, budget::lireCouts(couts));
}

// Order here does not matter: registre sorts all names.
constexpr std::array appels{
    Appel{"calculBudget", appelCalculBudget},
};

}  // namespace

// The span refers to a namespace-scope constexpr array, so it stays valid for the whole program.
std::span<const Appel> appelsBudget() { return appels; }

}  // namespace korvane::appel
