// The progress claims at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/prix/contexte.hpp"
#include "korvane/situations/serie.hpp"

namespace korvane::appel {
namespace {

using valeurs::Decimal;

// A null member gives no value; any other non-text value raises an error naming the field, and
// text goes to `versDecimal`.
std::optional<Decimal> decimalOuNul(const Json& objet, std::string_view nom) {
  const Json& valeur = champ(objet, nom);
  if (valeur.is_null()) {
    return std::nullopt;
  }
  if (!valeur.is_string()) {
    throw EntreeInvalide(std::string(nom), "texte ou null attendu");
  }
  return valeurs::versDecimal(valeur.get_ref<const std::string&>());
}

// Builds the contract from an explicit list of items, each with an id and an optional contract
// quantity and unit price.
situations::Marche marcheDonne(const Json& entree) {
  const Json& postes = champ(entree, "postes");
  if (!postes.is_array()) {
    throw EntreeInvalide("postes", "liste attendue");
  }
  // Checked while still a long long, so the cast to int below cannot overflow.
  const long long decimales = entier(entree, "decimales");
  if (decimales < 0 || decimales > 12) {
    throw EntreeInvalide("decimales", "entre 0 et 12 attendu");
  }
  situations::Marche marche{
      {}, decimalOuNul(entree, "marche"), static_cast<int>(decimales), texte(entree, "tauxTva")};
  for (const Json& poste : postes) {
    marche.postes.push_back(
        {texte(poste, "id"), decimalOuNul(poste, "quantiteMarche"), decimalOuNul(poste, "pu")});
  }
  return marche;
}

// Uses the contract given in the call, unlike `appelCalculSituations`, which derives it from a
// project.
Json appelSerieSituations(const Json& entree) {
  return situations::serieJson(situations::lireDossierSituations(champ(entree, "dossier")),
                               marcheDonne(entree));
}

// The whole project input is read into a context so the contract comes from the project's own
// items.
Json appelCalculSituations(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  return situations::serieJson(situations::lireDossierSituations(champ(entree, "dossier")),
                               situations::marcheDuProjet(contexte));
}

// The answer pairs the coefficient with the name of the revision's state.
Json appelCoefficientRevision(const Json& entree) {
  const auto revision =
      situations::coefficientRevision(situations::lireFormule(champ(entree, "formule")),
                                      situations::lireSituation(champ(entree, "situation")));
  return {{"coefficient", revision.coefficient},
          {"etat", situations::nomEtatRevision(revision.etat)}};
}

Json appelValiderFormule(const Json& entree) {
  const auto formule = situations::lireFormule(champ(entree, "formule"));
  // An absent formula comes back empty and is refused here before validation.
  if (!formule) {
    throw EntreeInvalide("formule", "objet attendu");
  }
  const auto validation = situations::validerFormule(*formule);
  Json erreurs = Json::array();
  // Each error is sent as its code; the sum is sent as text, or null when validation gives none.
  for (const auto erreur : validation.erreurs) {
    erreurs.push_back(situations::codeErreurFormule(erreur));
  }
  return {{"erreurs", std::move(erreurs)},
          {"somme", validation.somme ? Json(validation.somme->texte()) : Json(nullptr)}};
}

// Each call name maps to its handler; `appelsSituations` exposes this table.
constexpr std::array appels{
    Appel{"calculSituations", appelCalculSituations},
    Appel{"coefficientRevision", appelCoefficientRevision},
    Appel{"serieSituations", appelSerieSituations},
    Appel{"validerFormule", appelValiderFormule},
};

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const Appel> appelsSituations() { return appels; }

}  // namespace korvane::appel
