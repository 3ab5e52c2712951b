// The decimal mix of the native benchmark, exported to JavaScript: the operands are handed over
// once as text, then each call runs the mix in WebAssembly alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/valeurs/decimal.hpp"

namespace {

using korvane::valeurs::Decimal;

std::vector<Decimal>& operandes() {
  static std::vector<Decimal> liste;
  return liste;
}

}  // namespace

extern "C" {

// Reads operands separated by line feeds; returns how many.
int banc_preparer(const char* texte) {
  auto& liste = operandes();
  liste.clear();
  std::string_view reste(texte);
  while (!reste.empty()) {
    const auto fin = reste.find('\n');
    liste.push_back(Decimal::depuisTexte(reste.substr(0, fin)));
    reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
  }
  return static_cast<int>(liste.size());
}

// Runs `tours` rounds of (a + b) × c ÷ a − b added to a total; returns the total's text.
const char* banc_melange(int tours) {
  static std::string resultat;
  const auto& liste = operandes();
  const std::size_t n = liste.size();
  Decimal total;
  for (std::size_t i = 0; i < static_cast<std::size_t>(tours); ++i) {
    const Decimal& a = liste[i % n];
    const Decimal& b = liste[(i * 7 + 3) % n];
    const Decimal& c = liste[(i * 13 + 5) % n];
    total += (a + b) * c / a - b;
  }
  resultat = total.texte();
  return resultat.c_str();
}
}
