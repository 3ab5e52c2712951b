#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::valeurs {

// A unit of measurement: its canonical code (stored in records), its group, the take-off
// dimensions a measurement line multiplies for it, and its other spellings.
struct Unite {
  std::string_view code;
  std::string_view groupe;
  std::span<const std::string_view> dimensions;
  std::span<const std::string_view> alias;
};

// The take-off dimensions, always in this order.
inline constexpr std::array<std::string_view, 3> dimensionsMetre{"longueur", "largeur", "hauteur"};
// The unit groups in display order.
inline constexpr std::array<std::string_view, 7> groupesUnites{
    "longueur", "surface", "volume", "poids", "capacite", "unite", "temps"};
// Title of the section of units already used in the project.
inline constexpr std::string_view sectionRecentes = "recentes";

// The fifteen units in table order. Never fails.
std::span<const Unite> unites();

// trouverUnite: the unit whose code or alias matches the text once both are trimmed, lower
// cased, stripped of one trailing point and with whitespace runs collapsed; none for an empty
// or unknown text. Never fails.
const Unite* trouverUnite(std::string_view texte);

struct UniteNormalisee {
  std::string code;  // the canonical code, or the text trimmed when unknown
  bool connue = false;
};

// normaliserUnite: free text to the code stored in records ("M2" gives "m²"); an unknown text
// is kept trimmed with connue false. Never fails.
UniteNormalisee normaliserUnite(std::string_view texte);

// dimensionsUnite: the dimensions of the recognised unit; all three for an unknown or empty
// unit. Never fails.
std::span<const std::string_view> dimensionsUnite(std::string_view texte);

// chercherUnites: the units matching typed text, best first (exact code, exact alias, code
// prefix, alias prefix; then by rank in `recentes`, then table order); all fifteen by rank
// for a blank text. Never fails.
std::vector<const Unite*> chercherUnites(std::string_view saisie,
                                         std::span<const std::string> recentes);

struct SectionUnites {
  std::optional<std::string_view> titre;  // a group, sectionRecentes, or none for search results
  std::vector<const Unite*> unites;
};

// sectionsUnites: the unit picker's content: the search results when text is typed, else the
// recent units then each group's other units; empty sections left out. Never fails.
std::vector<SectionUnites> sectionsUnites(std::string_view saisie,
                                          std::span<const std::string> recentes);

// unitesRecentes: the recognised unit codes among the items' units (in tree order), most used
// first, ties in order of first use; unknown units are not counted. Never fails.
std::vector<std::string> unitesRecentes(std::span<const std::string> unitesPostes);

}  // namespace korvane::valeurs
