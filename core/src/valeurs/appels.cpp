/*
 * Exposes the number, unit, currency and text helpers as named JSON calls. Each handler reads
 * fields from a JSON object, calls into valeurs, and returns JSON. Optional text fields treat a
 * missing key and null alike. Malformed fields throw EntreeInvalide naming the field.
 * appelsValeurs returns the name–handler table, listed in alphabetical order of name.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/valeurs/decimal.hpp"
#include "korvane/valeurs/devises.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"

namespace korvane::appel {
namespace {

using valeurs::Decimal;

// A text field that may be missing or null (an absent value).
std::optional<std::string> texteFacultatif(const Json& entree, std::string_view nom) {
  if (!entree.is_object()) {
    // No field name is given, because the whole input is at fault.
    throw EntreeInvalide("", "l'entrée doit être un objet JSON");
  }
  const auto trouve = entree.find(nom);
  // Both a missing key and null give nullopt; any other value is read through texte.
  if (trouve == entree.end() || trouve->is_null()) {
    return std::nullopt;
  }
  return texte(entree, nom);
}

std::vector<std::string> textes(const Json& entree, std::string_view nom) {
  const Json& liste = champ(entree, nom);
  // Every element must be a string; an empty array is accepted.
  if (!liste.is_array() ||
      !std::all_of(liste.begin(), liste.end(), [](const Json& t) { return t.is_string(); })) {
    throw EntreeInvalide(std::string(nom), "liste de textes attendue");
  }
  return liste.get<std::vector<std::string>>();
}

Json decimalOuNul(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

Json enJson(const valeurs::Unite& unite) {
  return {{"code", unite.code},
          {"groupe", unite.groupe},
          {"dimensions", unite.dimensions},
          {"alias", unite.alias}};
}

// Lists of units cross as codes: the interface holds the table from the call "unites".
Json codes(const std::vector<const valeurs::Unite*>& liste) {
  Json resultat = Json::array();
  for (const auto* unite : liste) {
    // Only unit codes are returned, not the full unit records.
    resultat.push_back(unite->code);
  }
  return resultat;
}

Json appelVersDecimal(const Json& entree) {
  return valeurs::versDecimal(texte(entree, "texte")).texte();
}

Json appelArrondirDecimales(const Json& entree) {
  const Json& decimales = champ(entree, "decimales");
  // The order of checks matters. A non-number "decimales" throws EntreeInvalide before "valeur" is
  // read. A fractional number such as 2.5 throws CalcError only after "valeur" has parsed.
  if (!decimales.is_number()) {
    throw EntreeInvalide("decimales", "nombre attendu");
  }
  const Decimal valeur = valeurs::versDecimal(texte(entree, "valeur"));
  if (!decimales.is_number_integer()) {
    throw valeurs::CalcError("Nombre de décimales invalide : " + decimales.dump());
  }
  return valeurs::arrondirDecimales(valeur, decimales.get<std::int64_t>()).texte();
}

Json appelLireNombre(const Json& entree) {
  const auto saisie = texteFacultatif(entree, "texte");
  // Missing or null text gives null, and so does text that lireNombre cannot read.
  return saisie ? decimalOuNul(valeurs::lireNombre(*saisie)) : Json(nullptr);
}

Json appelPourcentVersFraction(const Json& entree) {
  const auto saisie = texteFacultatif(entree, "texte");
  return saisie ? decimalOuNul(valeurs::pourcentVersFraction(*saisie)) : Json(nullptr);
}

Json appelLireValeur(const Json& entree) {
  // A missing or null text is read as the empty string.
  const auto lue = valeurs::lireValeur(texteFacultatif(entree, "texte").value_or(""));
  Json resultat = {{"genre", valeurs::nomGenreValeur(lue.genre)}};
  if (lue.valeur) {
    // "valeur" appears only when a value was read, and "texte" only for the illisible genre.
    resultat["valeur"] = lue.valeur->texte();
  }
  if (lue.genre == valeurs::GenreValeur::illisible) {
    resultat["texte"] = lue.texte;
  }
  return resultat;
}

// JSON has no infinity: null stands for a value that is not finite.
Json appelNombreEnTexte(const Json& entree) {
  const Json& valeur = champ(entree, "valeur");
  if (valeur.is_null()) {
    // A null input gives empty text.
    return "";
  }
  if (!valeur.is_number()) {
    throw EntreeInvalide("valeur", "nombre attendu");
  }
  // Every number, integers included, goes through double.
  return valeurs::nombreEnTexte(valeur.get<double>());
}

Json appelUnites(const Json& /*entree*/) {
  Json resultat = Json::array();
  for (const auto& unite : valeurs::unites()) {
    resultat.push_back(enJson(unite));
  }
  return resultat;
}

Json appelTrouverUnite(const Json& entree) {
  // Null when no unit matches the text.
  const auto* unite = valeurs::trouverUnite(texteFacultatif(entree, "texte").value_or(""));
  return unite != nullptr ? enJson(*unite) : Json(nullptr);
}

Json appelNormaliserUnite(const Json& entree) {
  const auto normalisee = valeurs::normaliserUnite(texteFacultatif(entree, "texte").value_or(""));
  return {{"code", normalisee.code}, {"connue", normalisee.connue}};
}

Json appelDimensionsUnite(const Json& entree) {
  return valeurs::dimensionsUnite(texteFacultatif(entree, "texte").value_or(""));
}

Json appelChercherUnites(const Json& entree) {
  // Both "saisie" and "recentes" are required.
  return codes(valeurs::chercherUnites(texte(entree, "saisie"), textes(entree, "recentes")));
}

// The items' units in tree order give the picker's first group, most used first.
Json appelUnitesRecentes(const Json& entree) {
  return valeurs::unitesRecentes(textes(entree, "unites"));
}

Json appelSectionsUnites(const Json& entree) {
  Json resultat = Json::array();
  for (const auto& section :
       valeurs::sectionsUnites(texte(entree, "saisie"), textes(entree, "recentes"))) {
    Json json = {{"unites", codes(section.unites)}};
    if (section.titre) {
      // "titre" appears only for sections that have one.
      json["titre"] = *section.titre;
    }
    resultat.push_back(std::move(json));
  }
  return resultat;
}

Json appelDecimalesDevise(const Json& entree) {
  return valeurs::decimalesDevise(texte(entree, "code"));
}

Json appelReplierTexte(const Json& entree) { return valeurs::replierTexte(texte(entree, "texte")); }

// Entries are kept in alphabetical order of name.
constexpr std::array appels{
    Appel{"arrondirDecimales", appelArrondirDecimales},
    Appel{"chercherUnites", appelChercherUnites},
    Appel{"decimalesDevise", appelDecimalesDevise},
    Appel{"dimensionsUnite", appelDimensionsUnite},
    Appel{"lireNombre", appelLireNombre},
    Appel{"lireValeur", appelLireValeur},
    Appel{"nombreEnTexte", appelNombreEnTexte},
    Appel{"normaliserUnite", appelNormaliserUnite},
    Appel{"pourcentVersFraction", appelPourcentVersFraction},
    Appel{"replierTexte", appelReplierTexte},
    Appel{"sectionsUnites", appelSectionsUnites},
    Appel{"trouverUnite", appelTrouverUnite},
    Appel{"unites", appelUnites},
    Appel{"unitesRecentes", appelUnitesRecentes},
    Appel{"versDecimal", appelVersDecimal},
};

}  // namespace

// The span views the constexpr table at namespace scope, so it stays valid for the whole program.
std::span<const Appel> appelsValeurs() { return appels; }

}  // namespace korvane::appel
