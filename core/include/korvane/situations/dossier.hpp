#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "korvane/prix/lecture.hpp"

namespace korvane::situations {

using prix::Json;

// A project's claims record (`DossierSituations`) as the calculations read it.

enum class ModeCumul { quantite, pourcent };

// A cumulative entry of a claim, its value as typed.
struct Cumul {
  ModeCumul mode = ModeCumul::quantite;
  std::string valeur;
};

struct Situation {
  std::string id;
  long long numero = 0;
  std::map<std::string, Cumul, std::less<>> cumuls;  // by item id
  std::string coefficientRevision;
  std::map<std::string, std::string, std::less<>> indices;  // by index code, trimmed and folded
};

struct TermeRevision {
  std::string code;
  std::string coefficient;
  std::string base;
};

// The price adjustment formula P/P₀ = a + Σ b·I/I₀.
struct FormuleRevision {
  std::string fixe;
  std::vector<TermeRevision> termes;
};

struct Reglages {
  std::string avance = "0";
  std::string tauxRemboursement = "0";
  std::string tauxRetenue = "5";
};

struct DossierSituations {
  Reglages reglages;
  std::vector<Situation> situations;
  std::optional<FormuleRevision> formule;
};

// The key index codes are compared by: trimmed, case ignored. Never fails.
std::string cleIndice(std::string_view code);

// Never fails: missing or mistyped parts read as the initial record's (an entry whose mode is
// not "pourcent" reads as a quantity).
DossierSituations lireDossierSituations(const Json& stocke);
Situation lireSituation(const Json& stockee);
std::optional<FormuleRevision> lireFormule(const Json& stockee);

}  // namespace korvane::situations
