// Evaluates decimal expressions read on standard input, one per line, in postfix notation:
// canonical texts, the operators + - * /, "arrondi:N" (arrondirDecimales to N places) and
// "compare" (-1, 0 or 1). Prints one line per expression: the canonical result, or "erreur: "
// and the CalcError message. Driven by valeurs_differentiel.py, which holds the oracle.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/valeurs/decimal.hpp"

namespace {

using korvane::valeurs::CalcError;
using korvane::valeurs::Decimal;

Decimal evaluer(const std::string& expression) {
  std::vector<Decimal> pile;
  std::istringstream jetons(expression);
  for (std::string jeton; jetons >> jeton;) {
    if (jeton.starts_with("arrondi:")) {
      pile.back() = korvane::valeurs::arrondirDecimales(pile.back(), std::stoll(jeton.substr(8)));
      continue;
    }
    if (jeton.size() != 1 || std::string_view("+-*/").find(jeton[0]) == std::string::npos) {
      if (jeton != "compare") {
        pile.push_back(korvane::valeurs::versDecimal(jeton));
        continue;
      }
    }
    const Decimal droite = pile.back();
    pile.pop_back();
    Decimal& gauche = pile.back();
    if (jeton == "compare") {
      gauche = Decimal((gauche <=> droite) < 0 ? -1 : (gauche == droite ? 0 : 1));
    } else if (jeton == "+") {
      gauche += droite;
    } else if (jeton == "-") {
      gauche -= droite;
    } else if (jeton == "*") {
      gauche *= droite;
    } else {
      gauche /= droite;
    }
  }
  return pile.back();
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  for (std::string ligne; std::getline(std::cin, ligne);) {
    try {
      std::cout << evaluer(ligne).texte() << '\n';
    } catch (const CalcError& e) {
      std::cout << "erreur: " << e.what() << '\n';
    }
  }
  return 0;
}
