#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::metre {

// Fields of a take-off line that its quantity depends on; decimals as text, empty for none.
struct ChampsLigne {
  std::string nombre;
  std::string longueur;
  std::string largeur;
  std::string hauteur;
  std::string formule;
  bool deduction = false;

  // The value of a take-off dimension by its name: longueur, largeur or hauteur.
  [[nodiscard]] const std::string& dimension(std::string_view nom) const {
    return dimensionDe(*this, nom);
  }
  std::string& dimension(std::string_view nom) { return dimensionDe(*this, nom); }

 private:
  template <class Champs>
  static auto dimensionDe(Champs& champs, std::string_view nom) -> decltype((champs.longueur)) {
    if (nom == "longueur") {
      return champs.longueur;
    }
    return nom == "largeur" ? champs.largeur : champs.hauteur;
  }
};

struct LigneMetre {
  std::string id;
  ChampsLigne champs;
};

enum class OrigineSaisie { saisie, importee };

struct PosteMetre {
  std::string id;
  std::string unite;
  std::string quantiteSaisie;
  OrigineSaisie origine = OrigineSaisie::saisie;
  std::vector<LigneMetre> lignes;  // in tree order
};

// A take-off tree as the quantities read it: its items in tree order (depth first from the
// root), each with its lines. Lots carry no quantity and are only walked through.
struct ArbreMetre {
  std::vector<PosteMetre> postes;
};

inline constexpr std::size_t noeudsMaxArbre = 1'000'000;

// Reads the take-off tree record ({noeuds, enfants}, root key "racine"). Throws
// appel::EntreeInvalide naming the field at fault for a wrong shape, an unknown node type or
// origin, a child without a record, a node listed twice (so no cycle), a node placed where the
// placement rule forbids it, or more than noeudsMaxArbre nodes. Missing optional fields read as
// their defaults; nodes not reachable from the root are ignored.
ArbreMetre lireArbreMetre(const nlohmann::json& arbre);

// Reads one item record and its line records (a list, in the item's order), as lireArbreMetre
// reads them; `chemin` names the item in errors. Throws appel::EntreeInvalide for a record that
// is not an object, a field of the wrong type or an unknown origin.
PosteMetre lirePosteMetre(const nlohmann::json& noeud, const nlohmann::json& lignes,
                          std::string_view chemin);

// Reads the fields of a line record; `chemin` names the record in errors. Throws
// appel::EntreeInvalide for a record that is not an object or a field of the wrong type.
ChampsLigne lireChampsLigne(const nlohmann::json& ligne, std::string_view chemin);

}  // namespace korvane::metre
