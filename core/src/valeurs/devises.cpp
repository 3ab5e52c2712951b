/*
 * Returns a currency code's number of decimal places: a three-letter code is upper-cased and
 * looked up in devisesSansDeuxDecimales, and any other code gets 2.
 */
#include "korvane/valeurs/devises.hpp"

#include <algorithm>
#include <string>

#include "valeurs/devises_table.hpp"

namespace korvane::valeurs {

int decimalesDevise(std::string_view code) {
  constexpr int parDefaut = 2;
  if (code.size() != 3) {
    return parDefaut;
  }
  // ASCII-only case folding, so "eur" and "EUR" find the same entry.
  std::string majuscules(code);
  for (char& c : majuscules) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  // lower_bound needs the table sorted by code.
  const auto trouve = std::lower_bound(
      devisesSansDeuxDecimales.begin(), devisesSansDeuxDecimales.end(), majuscules,
      [](const DecimalesDevise& devise, const std::string& c) { return devise.code < c; });
  return trouve != devisesSansDeuxDecimales.end() && trouve->code == majuscules ? trouve->decimales
                                                                                : parDefaut;
}

}  // namespace korvane::valeurs
