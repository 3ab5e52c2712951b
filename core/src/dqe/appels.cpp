// The bill-of-quantities functions at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/dqe/document.hpp"
#include "korvane/dqe/lettres.hpp"
#include "korvane/dqe/photographie.hpp"
#include "korvane/dqe/resume.hpp"
#include "korvane/dqe/verifications.hpp"
#include "korvane/dqe/versions.hpp"
#include "korvane/valeurs/devises.hpp"

namespace korvane::appel {
namespace {

using valeurs::Decimal;

// The number arrives as text and is converted by versDecimal.
Decimal decimal(const Json& entree, std::string_view nom) {
  return valeurs::versDecimal(texte(entree, nom));
}

// Bounding the count to 0 to 12 keeps the cast below exact and the rounding sane: 2 passes, 13 or
// −1 throws.
int decimales(const Json& entree) {
  const long long n = entier(entree, "decimales");
  if (n < 0 || n > 12) {
    throw EntreeInvalide("decimales", "entre 0 et 12 attendu");
  }
  return static_cast<int>(n);
}

// An absent id or a JSON null leaves the value blank, later counted as incomplete; any non-text
// value throws with a path such as "pus.<id>".
std::optional<Decimal> decimalDe(const Json& valeurs, const std::string& id, std::string_view nom) {
  const auto trouve = valeurs.find(id);
  if (trouve == valeurs.end() || trouve->is_null()) {
    return std::nullopt;
  }
  if (!trouve->is_string()) {
    throw EntreeInvalide(std::string(nom) + "." + id, "texte attendu");
  }
  return valeurs::versDecimal(trouve->get_ref<const std::string&>());
}

// Quantities and unit prices given per item id, aligned on the take-off's elements.
std::vector<dqe::ValeursPoste> valeursPostes(const Json& entree,
                                             const prix::StructureMetre& structure) {
  // The result has one entry per take-off element, lots included, so index i matches
  // structure.elements[i] as totauxDqe and modeleDocument expect.
  const Json& quantites = champ(entree, "quantites");
  const Json& pus = champ(entree, "pus");
  std::vector<dqe::ValeursPoste> valeurs;
  valeurs.reserve(structure.elements.size());
  for (const auto& element : structure.elements) {
    valeurs.push_back(
        {decimalDe(quantites, element.id, "quantites"), decimalDe(pus, element.id, "pus")});
  }
  return valeurs;
}

// Rounds quantity times price to the requested decimals; a negative quantity throws CalcError,
// which is not caught here.
Json appelMontantPoste(const Json& entree) {
  return dqe::montantPoste(decimal(entree, "quantite"), decimal(entree, "pu"), decimales(entree))
      .texte();
}

// Here "tva" is already a fraction, unlike documentDqe's percentage text. The summary is filled
// only so versJson can serialize it; currency, rate and item count stay empty since only the "dqe"
// part is returned.
Json appelTotauxDqe(const Json& entree) {
  const auto structure = prix::lireStructureMetre(champ(entree, "metre"));
  const auto valeurs = valeursPostes(entree, structure);
  dqe::ResumeDqe resume{
      dqe::totauxDqe(structure, valeurs, decimal(entree, "tva"), decimales(entree)),
      {},
      decimales(entree),
      {},
      0,
      valeurs};
  return dqe::versJson(resume, structure)["dqe"];
}

// The rate is percentage text, converted by fractionTva; a CalcError during totals gives JSON
// null.
Json appelDocumentDqe(const Json& entree) {
  const auto structure = prix::lireStructureMetre(champ(entree, "metre"));
  const auto document = dqe::documentDqe(structure, valeursPostes(entree, structure),
                                         texte(entree, "tauxTva"), decimales(entree));
  return document ? *document : Json(nullptr);
}

// "fr" selects French and any other language English; negative or fractional numbers throw.
Json appelMontantEnLettres(const Json& entree) {
  return dqe::montantEnLettres(decimal(entree, "nombre"), texte(entree, "langue"));
}

// The currency code sets how many decimals are spelled; `centimes` is null when the fraction is
// zero or the currency has none.
Json appelMontantEnDevise(const Json& entree) {
  const std::string devise = texte(entree, "devise");
  const auto montant =
      dqe::montantEnDevise(decimal(entree, "montant"), texte(entree, "nomDevise"),
                           valeurs::decimalesDevise(devise), texte(entree, "langue"));
  return {{"entier", montant.entier},
          {"centimes", montant.centimes ? Json(*montant.centimes) : Json(nullptr)}};
}

// Null when the take-off is empty or the totals fail.
Json appelResumeDqe(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  const auto resume = dqe::resumeDqe(contexte);
  return resume ? dqe::versJson(*resume, contexte.structure) : Json(nullptr);
}

Json appelPhotographieDqe(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  const auto photographie = dqe::photographieDqe(contexte);
  return photographie ? *photographie : Json(nullptr);
}

Json appelComparerVersions(const Json& entree) {
  const auto reference = dqe::lireLignesVersion(champ(entree, "reference"));
  const auto comparees = dqe::lireLignesVersion(champ(entree, "comparees"));
  return dqe::versJson(dqe::comparerVersions(reference, comparees));
}

// No old-price count is passed, and only the flat list is returned.
Json appelPointsAVerifier(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  return dqe::groupement(dqe::verificationsParElement(contexte), 0)["liste"];
}

// Maps each call name to its handler; appelsDqe exposes this static array as a span that stays
// valid for the whole program.
constexpr std::array appels{
    Appel{"comparerVersions", appelComparerVersions},
    Appel{"documentDqe", appelDocumentDqe},
    Appel{"montantEnDevise", appelMontantEnDevise},
    Appel{"montantEnLettres", appelMontantEnLettres},
    Appel{"montantPoste", appelMontantPoste},
    Appel{"photographieDqe", appelPhotographieDqe},
    Appel{"pointsAVerifier", appelPointsAVerifier},
    Appel{"resumeDqe", appelResumeDqe},
    Appel{"totauxDqe", appelTotauxDqe},
};

}  // namespace

std::span<const Appel> appelsDqe() { return appels; }

}  // namespace korvane::appel
