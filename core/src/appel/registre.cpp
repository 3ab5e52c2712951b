/*
 * Reads the fields of a handler's JSON input. Each accessor checks that the input is an object,
 * that the field is there and that it has the expected JSON type. On failure it throws
 * EntreeInvalide naming the field, which repondre turns into an "entree_invalide" error carrying
 * that name as "champ".
 */
#include "korvane/appel/registre.hpp"

#include <string>

namespace korvane::appel {

const Json& champ(const Json& objet, std::string_view nom) {
  if (!objet.is_object()) {
    // The empty field name makes echec leave "champ" out of the error.
    throw EntreeInvalide("", "l'entrée doit être un objet JSON");
  }
  const auto trouve = objet.find(nom);
  if (trouve == objet.end()) {
    throw EntreeInvalide(std::string(nom), "champ manquant");
  }
  return *trouve;
}

std::string texte(const Json& objet, std::string_view nom) {
  const Json& valeur = champ(objet, nom);
  if (!valeur.is_string()) {
    throw EntreeInvalide(std::string(nom), "texte attendu");
  }
  return valeur.get<std::string>();
}

long long entier(const Json& objet, std::string_view nom) {
  const Json& valeur = champ(objet, nom);
  // is_number_integer accepts signed and unsigned integers but not floats, so 3.0 is refused as
  // "entier attendu".
  if (!valeur.is_number_integer()) {
    throw EntreeInvalide(std::string(nom), "entier attendu");
  }
  return valeur.get<long long>();
}

}  // namespace korvane::appel
