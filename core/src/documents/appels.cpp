#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/documents/colonnes.hpp"

namespace korvane::appel {
namespace {

Json appelLettreColonne(const Json& entree) {
  return documents::lettreColonne(entier(entree, "index"));
}

Json appelIndexColonne(const Json& entree) {
  const auto index = documents::indexColonne(texte(entree, "lettres"));
  return index ? Json(*index) : Json(nullptr);
}

constexpr std::array appels{
    Appel{"indexColonne", appelIndexColonne},
    Appel{"lettreColonne", appelLettreColonne},
};

}  // namespace

std::span<const Appel> appelsDocuments() { return appels; }

}  // namespace korvane::appel
