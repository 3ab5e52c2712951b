#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvane/prix/lecture.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::hausse {

using prix::Json;
using valeurs::Decimal;

// A price increase rule: a percentage for a resource nature (`toutes` for any), optionally only
// for resources whose code or designation contains a word.
struct Regle {
  std::string nature;
  std::string motReplie;  // trimmed and folded; empty for every resource of the nature
  std::string pourcent;
};

// The stored rules in order, those with a blank percentage left out. Never fails (a rule that
// is not an object reads as blank).
std::vector<Regle> lireRegles(const Json& regles);

// The percentage of the first rule matching the resource (nature, then the word within its
// folded code and designation), or none. Never fails.
std::optional<std::string> regleRessource(std::span<const Regle> regles, std::string_view code,
                                          std::string_view designation, std::string_view nature);

// The increase a resource receives: the rule's percentage, and as a fraction when it reads.
struct Hausse {
  std::string pourcent;
  std::optional<Decimal> fraction;  // p / 100; none when the percentage does not read
};

// Resource id to its increase, for the resources of a stored `EtatRessources` that a rule
// matches. Never fails.
using HaussesRessources = std::unordered_map<std::string, Hausse>;
HaussesRessources haussesRessources(const Json& etatRessources, std::span<const Regle> regles);

// The value increased by the resource's rule, exact; unchanged when no rule gives a non-zero
// fraction or when the value does not read. Never fails.
std::string augmenter(const std::string& valeur, const HaussesRessources& hausses,
                      std::string_view ressourceId);

// A copy of the stored `EtatRessources` whose library prices and project prices are increased.
// Never fails.
Json prixAugmentes(const Json& etatRessources, const HaussesRessources& hausses);

}  // namespace korvane::hausse
