#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvane/metre/arbre.hpp"
#include "korvane/metre/quantites.hpp"
#include "korvane/prix/composition.hpp"
#include "korvane/prix/parametres.hpp"
#include "korvane/prix/poste.hpp"
#include "korvane/prix/prix_projet.hpp"
#include "korvane/prix/ressources.hpp"
#include "korvane/prix/structure.hpp"

namespace korvane::prix {

// The stored records a project's figures are computed from.
struct EntreesProjet {
  std::string projetId;
  std::string deviseProjet;  // the project's own currency, empty when unknown
  std::string statut;        // the project's status, "brouillon" when unknown
  const Json& metre;
  const Json& prix;
  const Json& ressources;
  const Json& parametres;
};

// The records of a call's input {affaire, metre, prix, ressources, parametres}; throws
// appel::EntreeInvalide when one is missing (a null `prix` reads as a new record).
EntreesProjet lireEntreesProjet(const Json& entree);

// Everything the project's views share, computed once from its records: the take-off and its
// quantities, the resources, the settings, the pricing record, the project's price function and
// currency, and the calculation of every item. A project session keeps one between edits and
// brings up to date the members an edit reaches, so they are not const.
class ContexteProjet {
 public:
  // Throws appel::EntreeInvalide for a malformed take-off tree; nothing else fails.
  explicit ContexteProjet(const EntreesProjet& entrees);
  ContexteProjet(const ContexteProjet&) = delete;
  ContexteProjet& operator=(const ContexteProjet&) = delete;
  ContexteProjet(ContexteProjet&&) = delete;
  ContexteProjet& operator=(ContexteProjet&&) = delete;
  ~ContexteProjet() = default;

  std::string projetId;
  metre::ArbreMetre arbre;
  std::vector<metre::QuantitesPoste> quantites;  // aligned on arbre.postes
  StructureMetre structure;
  EtatRessources etat;
  ParametresEntreprise parametres;
  PrixProjet prix;
  const Bibliotheque* bibliotheque;
  std::string devise;  // the library's, else the project's, else the company's
  int decimales;
  FonctionPrix prixMajore;
  CoutsCompositions couts;  // under prixMajore, which it refers to
  // Aligned on the structure's elements: an item's index in arbre.postes and quantites; none for
  // a lot.
  std::vector<std::optional<std::size_t>> rangMetre;
  std::vector<std::optional<CalculPoste>> calculs;

  // The quantity result of an item (by element index); none for a lot.
  [[nodiscard]] const metre::ResultatPoste* quantite(std::size_t element) const;
  // The calculation of an item (by element index); none for a lot.
  [[nodiscard]] const CalculPoste* calcul(std::size_t element) const;

  // The calculation of an element from the other members, its quantity bounding its amounts
  // (bornerMontants): none for a lot. Never fails.
  [[nodiscard]] std::optional<CalculPoste> calculer(std::size_t element) const;
};

// Each item's index in the take-off's items (arbre.postes), aligned on the structure's elements;
// none for a lot.
std::vector<std::optional<std::size_t>> rangsMetre(const StructureMetre& structure,
                                                   const metre::ArbreMetre& arbre);

// The currency of a project's figures: its library's, else its own, else the company's.
std::string deviseDuProjet(const Bibliotheque* bibliotheque, const std::string& deviseProjet,
                           const ParametresEntreprise& parametres);

}  // namespace korvane::prix
