#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane::service {

// A JSON object received from a client, read strictly: only the listed fields, each of its
// expected type. Every refusal is an ErreurApi naming the field (`champ`) at fault.
class Corps {
 public:
  // Throws 415 `type_contenu` unless the type is JSON, 400 `json_invalide` for text that is not
  // JSON (invalid UTF-8 included), 400 `json_trop_profond` beyond 256 levels of nesting, 400
  // `demande_invalide` when it is not an object or holds a field outside `permis`.
  Corps(std::string_view typeContenu, std::string_view texte,
        std::initializer_list<std::string_view> permis);

  [[nodiscard]] bool contient(std::string_view champ) const;
  // A required text; throws `demande_invalide` when absent or not a text.
  [[nodiscard]] std::string texte(std::string_view champ) const;
  // A required boolean; throws `demande_invalide` when absent or not a boolean.
  [[nodiscard]] bool booleen(std::string_view champ) const;
  // A required integer from 0 to 2^53; throws `demande_invalide` otherwise.
  [[nodiscard]] std::int64_t entierPositif(std::string_view champ) const;
  // A required value of any JSON type (null included); throws `demande_invalide` when absent.
  [[nodiscard]] const nlohmann::json& valeur(std::string_view champ) const;
  // A required object read with its own `permis`; its fields are named `champ.sousChamp`.
  [[nodiscard]] Corps objet(std::string_view champ,
                            std::initializer_list<std::string_view> permis) const;

 private:
  struct Imbrique {};
  Corps(Imbrique imbrique, nlohmann::json valeur, std::string prefixe,
        std::initializer_list<std::string_view> permis);
  [[nodiscard]] std::string nomComplet(std::string_view champ) const;

  nlohmann::json valeur_;
  std::string prefixe_;
};

}  // namespace korvane::service
