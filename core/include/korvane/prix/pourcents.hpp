#pragma once

#include <string>
#include <string_view>

#include "korvane/prix/k.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

// For each of the five names, the project's override, else the company's value. Never fails.
PourcentsK pourcentsProjet(const PourcentsK& entreprise, const PrixProjet& prix);

// The percentages that apply to a node: the project's, with the profit of the item, else of the
// nearest lot that sets one, else the project's or the company's. Never fails.
DetailK pourcentsPoste(const PourcentsK& entreprise, const PrixProjet& prix,
                       const StructureMetre& structure, std::string_view noeudId);

// The frozen VAT rate, else the project's, else the company's. Never fails.
std::string tvaProjet(const PrixProjet& prix, const std::string& tvaEntreprise);

}  // namespace korvane::prix
