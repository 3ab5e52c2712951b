/*
 * Parses a client's JSON body and reads its fields with strict checks. The public constructor
 * checks the content type and parses with a bound on nesting. It then hands the value to the
 * private constructor, which checks that the value is an object holding only permitted fields.
 * `objet` reuses that private constructor for nested objects and carries a dotted `prefixe_`, so
 * errors name the full path. The typed getters all go through `valeur`, so a missing field and a
 * wrong type give the same `demande_invalide` refusal.
 */
#include "http/corps.hpp"

#include <algorithm>

#include "metier/erreur.hpp"

namespace korvane::service {

Corps::Corps(std::string_view typeContenu, std::string_view texte,
             std::initializer_list<std::string_view> permis) {
  // Parameters such as "; charset=utf-8" are cut off before the comparison.
  const auto type = typeContenu.substr(0, typeContenu.find(';'));
  if (type != "application/json") {
    throw ErreurApi(415, "type_contenu");
  }
  // Nesting is bounded: deeper values would overflow the stack of whatever walks them later.
  constexpr int profondeurMax = 256;
  // The parser calls this with the current depth, and the ErreurApi thrown here escapes parse.
  // Syntax errors instead come back as a discarded value, because parse is called with exceptions
  // turned off.
  const nlohmann::json::parser_callback_t borne = [](int profondeur, auto, auto&) {
    if (profondeur > profondeurMax) {
      throw ErreurApi(400, "json_trop_profond");
    }
    return true;
  };
  auto valeur = nlohmann::json::parse(texte, borne, false);
  if (valeur.is_discarded()) {
    throw ErreurApi(400, "json_invalide");
  }
  *this = Corps(Imbrique{}, std::move(valeur), "", permis);
}

Corps::Corps(Imbrique /*imbrique*/, nlohmann::json valeur, std::string prefixe,
             std::initializer_list<std::string_view> permis)
    : valeur_(std::move(valeur)), prefixe_(std::move(prefixe)) {
  if (!valeur_.is_object()) {
    // The prefix keeps its trailing dot. A nested "adresse." value that is not an object is
    // reported as "adresse"; the root, with an empty prefix, is reported as "".
    throw demandeInvalide(prefixe_.empty() ? "" : prefixe_.substr(0, prefixe_.size() - 1));
  }
  for (const auto& [champ, contenu] : valeur_.items()) {
    if (std::find(permis.begin(), permis.end(), champ) == permis.end()) {
      throw demandeInvalide(nomComplet(champ));
    }
  }
}

std::string Corps::nomComplet(std::string_view champ) const {
  return prefixe_ + std::string(champ);
}

bool Corps::contient(std::string_view champ) const { return valeur_.contains(champ); }

const nlohmann::json& Corps::valeur(std::string_view champ) const {
  const auto trouve = valeur_.find(champ);
  if (trouve == valeur_.end()) {
    throw demandeInvalide(nomComplet(champ));
  }
  return *trouve;
}

std::string Corps::texte(std::string_view champ) const {
  const auto& contenu = valeur(champ);
  if (!contenu.is_string()) {
    throw demandeInvalide(nomComplet(champ));
  }
  return contenu.get<std::string>();
}

bool Corps::booleen(std::string_view champ) const {
  const auto& contenu = valeur(champ);
  if (!contenu.is_boolean()) {
    throw demandeInvalide(nomComplet(champ));
  }
  return contenu.get<bool>();
}

std::int64_t Corps::entierPositif(std::string_view champ) const {
  constexpr std::int64_t maximum = 1LL << 53;
  const auto& contenu = valeur(champ);
  if (contenu.is_number_unsigned() && contenu.get<std::uint64_t>() <= maximum) {
    return contenu.get<std::int64_t>();
  }
  if (contenu.is_number_integer() && contenu.get<std::int64_t>() >= 0) {
    return contenu.get<std::int64_t>();
  }
  throw demandeInvalide(nomComplet(champ));
}

Corps Corps::objet(std::string_view champ, std::initializer_list<std::string_view> permis) const {
  // Example: objet("adresse", {"ville"}) on {"adresse": {"pays": "x"}} throws with champ
  // "adresse.pays".
  return {Imbrique{}, valeur(champ), nomComplet(champ) + ".", permis};
}

}  // namespace korvane::service
