#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvane/prix/k.hpp"
#include "korvane/prix/lecture.hpp"
#include "korvane/prix/ressources.hpp"

namespace korvane::prix {

// The project's pricing record (`PrixProjet`) as the calculations read it.

enum class SourcePoste { ouvrage, direct, sousTraitance };

struct PrixPoste {
  SourcePoste source = SourcePoste::ouvrage;
  std::optional<std::string> ouvrageId;
  std::optional<std::vector<LigneComposition>> composition;  // the project's own copy
  std::string debourse;
  std::string benefice;
};

enum class OrigineBenefice { poste, lot, projet, entreprise };

std::string_view nomOrigineBenefice(OrigineBenefice origine);

// The K breakdown of an item (`DetailK`).
struct DetailK {
  PourcentsK pourcents;
  OrigineBenefice origineBenefice = OrigineBenefice::projet;
  std::optional<std::string> lotSource;

  friend bool operator==(const DetailK&, const DetailK&) = default;
};

Json versJson(const DetailK& detail);

struct PosteFige {
  std::optional<std::string> debourse;
  int lignesEnErreur = 0;
  DetailK k;
};

// The freeze snapshot (`gel`).
struct Gel {
  Arrondi arrondi;
  std::string tva;
  PourcentsK kProjet;
  std::unordered_map<std::string, PosteFige> postes;
};

struct PrixProjet {
  Json k = Json::object();  // overrides: the names present replace the company's values
  std::map<std::string, std::string, std::less<>> beneficeLots;
  std::unordered_map<std::string, PrixPoste> postes;
  Json moyens = Json::array();
  std::optional<std::string> majorationMateriaux;
  std::optional<std::string> tva;
  std::optional<Gel> gel;
};

// Never fails: missing or mistyped parts read as a new record's.
PrixProjet lirePrixProjet(const Json& stocke);

// The parts of the record, read as lirePrixProjet reads them (a session reads again only the
// part an edit reached). Never fail.
PrixPoste lirePrixPoste(const Json& stocke);
std::unordered_map<std::string, PrixPoste> lirePrixPostes(const Json& prix);
std::map<std::string, std::string, std::less<>> lireBeneficeLots(const Json& stocke);
std::optional<Gel> lireGelProjet(const Json& prix);

// The item's pricing, or the default one when the record has none.
const PrixPoste& prixPoste(const PrixProjet& prix, const std::string& posteId);

}  // namespace korvane::prix
