/*
 * Builds a StructureMetre from a tree JSON whose "noeuds" holds records by id and whose "enfants"
 * holds child id lists, with the top level under "racine". The walk is depth-first, in preorder.
 * It produces flat elements with parent indices and depth, child lists per element, an id-to-index
 * map, and an index order sorted by id. Each Parcours is one stack frame: the parent index, that
 * parent's child list, and the next position to read.
 */
#include "korvane/prix/structure.hpp"

#include <algorithm>
#include <string_view>

#include "appel/curseur_objet.hpp"

namespace korvane::prix {
namespace {

struct Parcours {
  std::optional<std::size_t> parent;
  const Json* enfants;
  // The position of the next child id to read in enfants. The frame is popped when it reaches the
  // list size.
  std::size_t suivant = 0;
};

// The value when it is of the wanted kind, else the empty one of that kind.
const Json& siObjet(const Json* valeur) {
  // Static empty values make sure the returned reference is always valid, even for a null or
  // wrong-kind input.
  static const Json vide = Json::object();
  return valeur != nullptr && valeur->is_object() ? *valeur : vide;
}

const Json& siTableau(const Json* valeur) {
  static const Json vide = Json::array();
  return valeur != nullptr && valeur->is_array() ? *valeur : vide;
}

// Returns element indices sorted by id, with ties broken by index. The string_views point into the
// elements' ids, so elements must not change while this runs.
std::vector<std::size_t> ordreDesIds(const std::vector<ElementMetre>& elements) {
  std::vector<std::pair<std::string_view, std::size_t>> ids;
  ids.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    ids.emplace_back(elements[i].id, i);
  }
  std::sort(ids.begin(), ids.end());
  std::vector<std::size_t> ordre;
  ordre.reserve(ids.size());
  for (const auto& [id, i] : ids) {
    ordre.push_back(i);
  }
  return ordre;
}

}  // namespace

ElementMetre lireElementMetre(const std::string& id, const Json& noeud, TypeElement type) {
  ElementMetre lu;
  lu.id = id;
  lu.type = type;
  lu.code = texteChamp(noeud, "code");
  lu.designation = texteChamp(noeud, "designation");
  if (type == TypeElement::poste) {
    lu.unite = texteChamp(noeud, "unite");
    // When the field is missing, value_or keeps the member's default value.
    lu.prestation = texteOptionnel(noeud, "prestation").value_or(lu.prestation);
    lu.natureQuantite = texteOptionnel(noeud, "natureQuantite").value_or(lu.natureQuantite);
  } else {
    // Only lots carry the installation flag.
    lu.installation = vraiChamp(noeud, "installation");
  }
  return lu;
}

StructureMetre lireStructureMetre(const Json& arbre) {
  StructureMetre structure;
  // Child lists mostly name records in key order: cursors find them without a full search.
  appel::CurseurObjet noeuds(objetChamp(arbre, "noeuds"));
  appel::CurseurObjet enfants(objetChamp(arbre, "enfants"));
  // An explicit stack: no nesting depth can exhaust the call stack.
  std::vector<Parcours> pile{{std::nullopt, &siTableau(enfants.trouver("racine"))}};
  while (!pile.empty()) {
    // This reference is used only before the push_back below, because growing pile can invalidate
    // it. For that reason parent is copied out first.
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
    const Json& noeud = siObjet(noeuds.trouver(id));
    const std::string type = texteChamp(noeud, "type");
    // Nodes that are missing, untyped or of another type are skipped. Ids that were already placed
    // are skipped too, which also stops a child list that repeats an ancestor from looping
    // forever.
    if ((type != "lot" && type != "poste") || structure.index.contains(id)) {
      continue;
    }
    const std::size_t rang = structure.elements.size();
    ElementMetre lu =
        lireElementMetre(id, noeud, type == "lot" ? TypeElement::lot : TypeElement::poste);
    lu.parent = parent;
    // Root-level children are read with one frame on the stack, so they get depth 0.
    lu.profondeur = static_cast<int>(pile.size()) - 1;
    structure.index.emplace(id, rang);
    (parent ? structure.elements[*parent].enfants : structure.racine).push_back(rang);
    structure.elements.push_back(std::move(lu));
    if (type == "lot") {
      // Only lots are descended into, and any child list under an item is ignored.
      pile.push_back({rang, &siTableau(enfants.trouver(id))});
    }
  }
  structure.ordreIds = ordreDesIds(structure.elements);
  return structure;
}

// Inserting with a hint at the end is cheap when keys arrive in ascending order, as postesJson
// supplies them. An existing key is left unchanged, and get_ref throws if objet is not a JSON
// object.
void ajouterMembre(Json& objet, const std::string& cle, Json valeur) {
  auto& membres = objet.get_ref<Json::object_t&>();
  membres.emplace_hint(membres.end(), cle, std::move(valeur));
}

}  // namespace korvane::prix
