#include "korvane/prix/structure.hpp"

#include <string_view>

namespace korvane::prix {
namespace {

struct Parcours {
  std::optional<std::size_t> parent;
  const Json* enfants;
  std::size_t suivant = 0;
};

ElementMetre element(const std::string& id, const Json& noeud, TypeElement type) {
  ElementMetre lu;
  lu.id = id;
  lu.type = type;
  lu.code = texteChamp(noeud, "code");
  lu.designation = texteChamp(noeud, "designation");
  if (type == TypeElement::poste) {
    lu.unite = texteChamp(noeud, "unite");
    lu.prestation = texteOptionnel(noeud, "prestation").value_or(lu.prestation);
    lu.natureQuantite = texteOptionnel(noeud, "natureQuantite").value_or(lu.natureQuantite);
  } else {
    lu.installation = vraiChamp(noeud, "installation");
  }
  return lu;
}

}  // namespace

StructureMetre lireStructureMetre(const Json& arbre) {
  StructureMetre structure;
  const Json& noeuds = objetChamp(arbre, "noeuds");
  const Json& enfants = objetChamp(arbre, "enfants");
  // An explicit stack: no nesting depth can exhaust the call stack.
  std::vector<Parcours> pile{{std::nullopt, &tableauChamp(enfants, "racine")}};
  while (!pile.empty()) {
    Parcours& courant = pile.back();
    if (courant.suivant == courant.enfants->size()) {
      pile.pop_back();
      continue;
    }
    const Json& idEnfant = (*courant.enfants)[courant.suivant++];
    const std::optional<std::size_t> parent = courant.parent;
    if (!idEnfant.is_string()) {
      continue;
    }
    const auto& id = idEnfant.get_ref<const std::string&>();
    const Json& noeud = objetChamp(noeuds, id);
    const std::string type = texteChamp(noeud, "type");
    if ((type != "lot" && type != "poste") || structure.index.contains(id)) {
      continue;
    }
    const std::size_t rang = structure.elements.size();
    ElementMetre lu = element(id, noeud, type == "lot" ? TypeElement::lot : TypeElement::poste);
    lu.parent = parent;
    lu.profondeur = static_cast<int>(pile.size()) - 1;
    structure.index.emplace(id, rang);
    (parent ? structure.elements[*parent].enfants : structure.racine).push_back(rang);
    structure.elements.push_back(std::move(lu));
    if (type == "lot") {
      pile.push_back({rang, &tableauChamp(enfants, id)});
    }
  }
  return structure;
}

}  // namespace korvane::prix
