/*
 * Expands a take-off formula into a flat sum of signed products of decimals, and can turn such a
 * sum into take-off lines when it reproduces an expected quantity. developperFormule strips the
 * text of blanks, then Developpement parses it by recursive descent, distributing every product
 * over sums. Any parse failure throws Indeveloppable, and that exception, like a decimal
 * CalcError, is caught at the entry and returned as nullopt. Limits on formula length, term count
 * and nesting bound time, memory and recursion. lignesDepuisFormule develops the formula, checks
 * its sum against the quantity with sommeTermes, and maps each term through ligneDuTerme.
 */
#include "korvane/metre/developpement.hpp"

#include <string>

#include "korvane/metre/formule.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"
#include "korvane/valeurs/utf8.hpp"
#include "metre/chiffres.hpp"

namespace korvane::metre {
namespace {

using valeurs::CalcError;
using valeurs::Decimal;
using Termes = std::vector<Terme>;

// Thrown inside the development only: the formula cannot be developed.
struct Indeveloppable {};

// The formula without its leading "=" and without any white space.
std::string compacter(std::string_view formule) {
  // Trimming first lets an "=" after leading spaces be removed. Only one "=" is removed. Example:
  // " = 2 * 3 " becomes "2*3".
  std::string_view texte = valeurs::rognerTexte(formule);
  if (texte.starts_with('=')) {
    texte.remove_prefix(1);
  }
  std::string compact;
  for (std::size_t position = 0; position < texte.size();) {
    const valeurs::CaractereUtf8 caractere = valeurs::caractereA(texte, position);
    // Decoding by code point removes a multibyte blank whole. Other multibyte characters are kept,
    // and the parser then rejects them.
    if (!valeurs::estBlanc(caractere.point)) {
      compact.append(texte.substr(position, caractere.taille));
    }
    position += caractere.taille;
  }
  return compact;
}

// Negating each term distributes a minus over a sum: -(a+b) becomes -a and -b.
void inverser(Termes& termes) {
  for (Terme& terme : termes) {
    terme.signe = -terme.signe;
  }
}

// Called with the would-be size before merging or multiplying, so an oversized expansion fails
// before any allocation.
void verifierTaille(std::size_t nombreTermes) {
  if (nombreTermes > termesMaxDeveloppement) {
    throw Indeveloppable{};
  }
}

// Recursive descent over the compact text, building the terms.
class Developpement {
 public:
  explicit Developpement(std::string_view texte) : texte_(texte) {}

  Termes formule() {
    Termes termes = somme();
    if (position_ != texte_.size()) {
      throw Indeveloppable{};
    }
    return termes;
  }

 private:
  [[nodiscard]] bool suivantEst(char c) const {
    return position_ < texte_.size() && texte_[position_] == c;
  }

  // Grammar: an optional run of signs, then a product, then further products joined by + or -.
  // Leading signs cancel in pairs ("--2" is positive) and apply to the whole first product:
  // "-2*3+4" gives -(2*3) and +4.
  Termes somme() {
    bool negatif = false;
    while (suivantEst('+') || suivantEst('-')) {
      if (texte_[position_++] == '-') {
        negatif = !negatif;
      }
    }
    Termes termes = produit();
    if (negatif) {
      inverser(termes);
    }
    while (suivantEst('+') || suivantEst('-')) {
      const bool soustraction = texte_[position_++] == '-';
      Termes droite = produit();
      if (soustraction) {
        inverser(droite);
      }
      verifierTaille(termes.size() + droite.size());
      termes.insert(termes.end(), std::make_move_iterator(droite.begin()),
                    std::make_move_iterator(droite.end()));
    }
    return termes;
  }

  // Each left term is multiplied by each right term: signs multiply, and factors join left then
  // right. Example: (2+3)*4 gives +[2,4] and +[3,4]. Any other character, such as '/', stops
  // parsing, and formule then rejects the leftover text.
  Termes produit() {
    Termes termes = facteur();
    while (suivantEst('*')) {
      ++position_;
      const Termes droite = facteur();
      verifierTaille(termes.size() * droite.size());
      Termes paires;
      paires.reserve(termes.size() * droite.size());
      for (const Terme& gauche : termes) {
        for (const Terme& autre : droite) {
          Terme paire{gauche.signe * autre.signe, gauche.facteurs};
          paire.facteurs.insert(paire.facteurs.end(), autre.facteurs.begin(), autre.facteurs.end());
          paires.push_back(std::move(paire));
        }
      }
      termes = std::move(paires);
    }
    return termes;
  }

  // profondeur_ counts nested factors, including unary signs, so deep parentheses or long sign
  // runs fail at the limit instead of deepening the recursion. An empty factor, as in "2*" or
  // "()", fails.
  Termes facteur() {
    if (position_ == texte_.size() || profondeur_ == imbricationMaxFormule) {
      throw Indeveloppable{};
    }
    ++profondeur_;
    Termes termes;
    const char c = texte_[position_];
    if (c == '(') {
      ++position_;
      termes = somme();
      if (!suivantEst(')')) {
        throw Indeveloppable{};
      }
      ++position_;
    } else if (c == '+' || c == '-') {
      ++position_;
      termes = facteur();
      if (c == '-') {
        inverser(termes);
      }
    } else {
      termes.push_back({1, {nombre()}});
    }
    --profondeur_;
    return termes;
  }

  // digits, digits-separator-digits or separator-digits.
  Decimal nombre() {
    const std::string_view entiers = chiffres();
    if (position_ < texte_.size() && estSeparateurDecimal(texte_[position_])) {
      ++position_;
      const std::string_view decimales = chiffres();
      if (decimales.empty()) {
        throw Indeveloppable{};
      }
      // The comma becomes a point, and a missing integer part becomes 0. Example: ",5" reads as
      // "0.5" and "3,25" as "3.25". "5," fails, because it has no decimals.
      return Decimal::depuisTexte((entiers.empty() ? "0" : std::string(entiers)) + "." +
                                  std::string(decimales));
    }
    if (entiers.empty()) {
      throw Indeveloppable{};
    }
    return Decimal::depuisTexte(entiers);
  }

  std::string_view chiffres() {
    const std::size_t debut = position_;
    while (position_ < texte_.size() && estChiffre(texte_[position_])) {
      ++position_;
    }
    return texte_.substr(debut, position_ - debut);
  }

  std::string_view texte_;
  std::size_t position_ = 0;
  int profondeur_ = 0;
};

// One take-off line per term: factors fill the unit's dimensions, with the count first when
// there is one factor more; any other shape keeps the product as the line's formula.
ChampsLigne ligneDuTerme(const Terme& terme, std::span<const std::string_view> dimensions) {
  ChampsLigne ligne;
  // A negative term becomes a deduction line. The factors themselves are parsed from digits only
  // and so carry no sign.
  ligne.deduction = terme.signe < 0;
  std::vector<std::string> facteurs;
  facteurs.reserve(terme.facteurs.size());
  for (const Decimal& facteur : terme.facteurs) {
    facteurs.push_back(facteur.texte());
  }
  std::size_t premier = 0;
  // Example with two dimensions: three factors give the count and both dimensions, two factors
  // give the dimensions only, and one or four factors give a "*" formula. With no dimensions, a
  // single factor becomes the count.
  if (facteurs.size() == dimensions.size() + 1) {
    ligne.nombre = facteurs.front();
    premier = 1;
  } else if (facteurs.size() != dimensions.size() || dimensions.empty()) {
    for (const std::string& facteur : facteurs) {
      ligne.formule += (ligne.formule.empty() ? "" : "*") + facteur;
    }
    return ligne;
  }
  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    ligne.dimension(dimensions[i]) = facteurs[premier + i];
  }
  return ligne;
}

}  // namespace

std::optional<std::vector<Terme>> developperFormule(std::string_view formule) {
  // Length is checked before any copy or parse.
  if (formule.size() > longueurMaxFormule) {
    return std::nullopt;
  }
  const std::string texte = compacter(formule);
  // A blank formula, or one that is only "=", has nothing to develop.
  if (texte.empty()) {
    return std::nullopt;
  }
  try {
    return Developpement(texte).formule();
  } catch (const Indeveloppable&) {
    return std::nullopt;
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// Each term adds its sign times the product of its factors.
Decimal sommeTermes(std::span<const Terme> termes) {
  Decimal somme;
  for (const Terme& terme : termes) {
    Decimal produit(terme.signe);
    for (const Decimal& facteur : terme.facteurs) {
      produit *= facteur;
    }
    somme += produit;
  }
  return somme;
}

std::optional<std::vector<ChampsLigne>> lignesDepuisFormule(std::string_view formule,
                                                            std::string_view unite,
                                                            std::string_view quantite) {
  try {
    const std::optional<Decimal> attendue = valeurs::lireNombre(quantite);
    if (!attendue || valeurs::rognerTexte(formule).empty()) {
      return std::nullopt;
    }
    const auto termes = developperFormule(formule);
    // A single positive number would only restate the quantity, so it produces no lines.
    const bool nombreSeul = termes && termes->size() == 1 && termes->front().signe > 0 &&
                            termes->front().facteurs.size() == 1;
    // Both sides are rounded to six decimals before comparing. Example: "2*1,5" matches a quantity
    // of "3".
    if (!termes || termes->empty() || nombreSeul ||
        valeurs::arrondirDecimales(sommeTermes(*termes), 6) !=
            valeurs::arrondirDecimales(*attendue, 6)) {
      return std::nullopt;
    }
    const auto dimensions = valeurs::dimensionsUnite(unite);
    std::vector<ChampsLigne> lignes;
    lignes.reserve(termes->size());
    for (const Terme& terme : *termes) {
      lignes.push_back(ligneDuTerme(terme, dimensions));
      // Canonical factors may be longer than typed (",5" is "0.5"): a line must stay computable.
      if (lignes.back().formule.size() > longueurMaxFormule) {
        return std::nullopt;
      }
    }
    return lignes;
  } catch (const CalcError&) {
    // An unreadable quantity or a product beyond the decimal range explains nothing.
    return std::nullopt;
  }
}

}  // namespace korvane::metre
