#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/prix/lecture.hpp"

namespace korvane::prix {

// The lots and items of a take-off tree in depth-first order, lines left out, with what the
// pricing, the bill of quantities and the checks show of them.

enum class TypeElement { lot, poste };

struct ElementMetre {
  std::string id;
  TypeElement type = TypeElement::poste;
  std::optional<std::size_t> parent;  // index of the parent lot; none under the root
  int profondeur = 0;
  std::string code;
  std::string designation;
  std::string unite;                        // items
  std::string prestation = "fourni_pose";   // items
  std::string natureQuantite = "presumee";  // items
  bool installation = false;                // lots
  std::vector<std::size_t> enfants;         // lots: indexes of their lots and items, in order
};

struct StructureMetre {
  std::vector<ElementMetre> elements;
  std::vector<std::size_t> racine;  // indexes of the top-level lots and items
  std::unordered_map<std::string, std::size_t> index;
  // Indexes of the elements by increasing id: objects keyed by id are built in this order, each
  // key then landing at the end of the object's ordered map instead of being searched for.
  std::vector<std::size_t> ordreIds;
};

// Adds a member to a JSON object; without a search when the key follows every key already there
// (then the cost does not grow with the object's size). The object must not hold the key yet.
// Throws nlohmann's type_error when `objet` is not an object.
void ajouterMembre(Json& objet, const std::string& cle, Json valeur);

// Never fails: children without a record, records listed twice and lines are skipped (the
// take-off reader reports malformed trees).
StructureMetre lireStructureMetre(const Json& arbre);

// The fields of a lot or item record, as lireStructureMetre reads them; no place in the tree.
// Never fails.
ElementMetre lireElementMetre(const std::string& id, const Json& noeud, TypeElement type);

}  // namespace korvane::prix
