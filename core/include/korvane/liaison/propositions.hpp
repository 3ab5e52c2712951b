#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvane::liaison {

// What is compared: a take-off item, an assembly or a priced-file line.
struct Libelle {
  std::string id;
  std::string code;
  std::string designation;
  std::string unite;
};

// A target (by its position in the targets given) and its score, between 0 and 1.
struct Candidat {
  std::size_t cible = 0;
  double score = 0.0;
  bool operator==(const Candidat&) const = default;
};

// One item's proposal row: up to 3 candidates, best first; the proposed target; whether it is
// safe enough to be ticked by default.
struct Proposition {
  std::vector<Candidat> candidats;
  std::optional<std::size_t> propose;
  bool sur = false;
  bool operator==(const Proposition&) const = default;
};

// How the targets are searched: through the index of stems (only targets sharing a stem with
// the item are scored), or every target scored in turn (the reference the index must equal).
enum class Parcours { index, paires };

// Stemmed similarity of texts against a fixed list of targets.
class Comparateur {
 public:
  explicit Comparateur(std::span<const Libelle> cibles);

  // meilleurs: the `nombre` best targets by stemmed similarity with the item's designation and
  // unit, scoring above 0 and at least `seuil`; best first, equal scores in target order.
  // Never fails.
  std::vector<Candidat> meilleurs(const Libelle& element, std::size_t nombre, double seuil,
                                  Parcours parcours);

  // score: the stemmed similarity of the item with one target. Never fails.
  double score(const Libelle& element, std::size_t cible);

  // The target's normalised unit code.
  [[nodiscard]] const std::string& unite(std::size_t cible) const;

 private:
  struct HachageTexte {
    using is_transparent = void;
    std::size_t operator()(std::string_view texte) const noexcept {
      return std::hash<std::string_view>{}(texte);
    }
  };
  using Dictionnaire =
      std::unordered_map<std::string, std::uint32_t, HachageTexte, std::equal_to<>>;

  // A text reduced to what the score reads, each part as ids: its stems and numbers (those no
  // target has are only counted) and its unit (0 when none).
  struct Forme {
    std::vector<std::uint32_t> racines;
    std::size_t nombreRacines = 0;
    std::vector<std::uint32_t> nombres;
    bool avecNombres = false;
    std::uint32_t unite = 0;
  };

  Forme former(const Libelle& element);
  std::uint32_t uniteElement(const std::string& unite);
  [[nodiscard]] double scoreAvecPartages(const Forme& forme, std::size_t cible,
                                         std::size_t partages) const;
  [[nodiscard]] double scoreParPaire(const Forme& forme, std::size_t cible) const;

  Dictionnaire racines_;
  Dictionnaire nombres_;
  Dictionnaire unites_;
  Dictionnaire unitesElements_;  // an item's unit as typed → its id, each computed once
  std::vector<Forme> cibles_;
  std::vector<std::string> codesUnites_;
  std::vector<std::vector<std::uint32_t>> index_;  // stem id → targets holding it, in order
  std::vector<std::uint32_t> partages_;            // per target, while one item is searched
  std::vector<std::uint32_t> touchees_;
  std::size_t racinesMax_ = 0;  // the most stems a target has
  std::vector<double> bornes_;  // score bounds by shared stems and stem count, for one item
};

// propositionsLiaison: for each item to be priced (in the order given), the 3 best assemblies
// (in stored order) by stemmed similarity scoring at least 0.15; the best proposed from 0.3;
// safe from 0.6 with a compatible unit. Never fails.
std::vector<Proposition> propositionsLiaison(std::span<const Libelle> postes,
                                             std::span<const Libelle> ouvrages,
                                             Parcours parcours = Parcours::index);

// propositionsFichier: for each item (in the order given), the 3 best priced-file lines by
// stemmed similarity; a line with the item's code, a similar designation and a compatible unit
// is proposed first and safe, scoring at least 0.6; otherwise as for linking. Never fails.
std::vector<Proposition> propositionsFichier(std::span<const Libelle> postes,
                                             std::span<const Libelle> lignes);

// suggestionsOuvrage: the `nombre` best assemblies by plain similarity with the item, scoring
// at least `seuil`; best first, equal scores in stored order. Never fails.
std::vector<Candidat> suggestionsOuvrage(const Libelle& poste, std::span<const Libelle> ouvrages,
                                         std::size_t nombre, double seuil);

// codeRegroupement: a code trimmed, without whitespace, upper case (ASCII letters), without one
// final point; how file lines and items meet by code. Never fails.
std::string codeRegroupement(std::string_view code);

}  // namespace korvane::liaison
