#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::prix {

using Json = nlohmann::json;

// Tolerant reads of stored records, which may come from synced data written by other versions.
// None of them throws on a wrong type: the value then reads as absent, or, for number texts, as
// an unreadable text so that the figure depending on it is marked not computed.

// The field's text: empty when absent or null; a non-text value gives its JSON form, which
// number readers refuse unless it is a plain number.
std::string texteChamp(const Json& objet, std::string_view nom);

// The field's text when it is a non-empty text, else none (ids, optional overrides).
std::optional<std::string> texteOptionnel(const Json& objet, std::string_view nom);

// The field as an object, or an empty object when absent or of another type.
const Json& objetChamp(const Json& objet, std::string_view nom);

// The field as an array, or an empty array when absent or of another type.
const Json& tableauChamp(const Json& objet, std::string_view nom);

// Whether the field is there with a value other than null.
bool present(const Json& objet, std::string_view nom);

// The field's text (as texteChamp) when it is present, else none.
std::optional<std::string> textePresent(const Json& objet, std::string_view nom);

// True only for the JSON value true.
bool vraiChamp(const Json& objet, std::string_view nom);

}  // namespace korvane::prix
