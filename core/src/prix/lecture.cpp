/*
 * Reads JSON fields leniently. A non-object parent or a missing field gives an empty default
 * instead of an exception, so lookups can be chained through absent parts.
 */
#include "korvane/prix/lecture.hpp"

namespace korvane::prix {
namespace {

const Json* trouver(const Json& objet, std::string_view nom) {
  if (!objet.is_object()) {
    return nullptr;
  }
  const auto trouve = objet.find(nom);
  return trouve == objet.end() ? nullptr : &*trouve;
}

}  // namespace

std::string texteChamp(const Json& objet, std::string_view nom) {
  const Json* valeur = trouver(objet, nom);
  if (valeur == nullptr || valeur->is_null()) {
    return {};
  }
  // A non-string value comes back as its JSON text. For example, the number 12 gives "12", and
  // true gives "true".
  return valeur->is_string() ? valeur->get<std::string>() : valeur->dump();
}

std::optional<std::string> texteOptionnel(const Json& objet, std::string_view nom) {
  const Json* valeur = trouver(objet, nom);
  // Only a non-empty string counts here. textePresent, by contrast, accepts "" and non-string
  // values.
  if (valeur == nullptr || !valeur->is_string() || valeur->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  return valeur->get<std::string>();
}

const Json& objetChamp(const Json& objet, std::string_view nom) {
  // The shared static empty value lets the function return a reference that stays valid when the
  // field is missing.
  static const Json vide = Json::object();
  const Json* valeur = trouver(objet, nom);
  return valeur != nullptr && valeur->is_object() ? *valeur : vide;
}

const Json& tableauChamp(const Json& objet, std::string_view nom) {
  static const Json vide = Json::array();
  const Json* valeur = trouver(objet, nom);
  return valeur != nullptr && valeur->is_array() ? *valeur : vide;
}

bool present(const Json& objet, std::string_view nom) {
  const Json* valeur = trouver(objet, nom);
  return valeur != nullptr && !valeur->is_null();
}

std::optional<std::string> textePresent(const Json& objet, std::string_view nom) {
  return present(objet, nom) ? std::optional(texteChamp(objet, nom)) : std::nullopt;
}

bool vraiChamp(const Json& objet, std::string_view nom) {
  const Json* valeur = trouver(objet, nom);
  return valeur != nullptr && valeur->is_boolean() && valeur->get<bool>();
}

}  // namespace korvane::prix
