#include "korvane/prix/fonction_prix.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace korvane::prix {
namespace {

// Every line of every item asks for its resource's price, and resolving one searches the
// project's overrides, its library and the resource's nature: each resource is resolved once,
// and later lines find it in one table whose size does not grow with the number of items.
FonctionPrix retenirPrix(FonctionPrix prix) {
  return [prix = std::move(prix),
          connus = std::unordered_map<std::string, std::optional<std::string>>{}](
             std::string_view ressourceId) mutable -> std::optional<std::string> {
    std::string id(ressourceId);
    auto trouve = connus.find(id);
    if (trouve == connus.end()) {
      trouve = connus.emplace(std::move(id), prix(ressourceId)).first;
    }
    return trouve->second;
  };
}

}  // namespace

FonctionPrix fonctionPrixMajoree(const EtatRessources& etat, std::string_view projetId,
                                 const PrixProjet& prix, const ParametresEntreprise& parametres) {
  return retenirPrix(prixMajores(fonctionPrixProjet(etat, projetId), fonctionNature(etat),
                                 prix.majorationMateriaux.value_or(parametres.majorationMateriaux),
                                 parametres.chargesSociales));
}

}  // namespace korvane::prix
