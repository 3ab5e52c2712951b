#pragma once

#include <string_view>

namespace korvane::valeurs {

// decimalesDevise: the minor unit of an ISO 4217 currency code as English currency formatting
// knows it ("XOF" 0, "EUR" 2, "TND" 3); 2 for a code it does not know. Never fails.
int decimalesDevise(std::string_view code);

}  // namespace korvane::valeurs
