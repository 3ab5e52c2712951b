/*
 * Evaluates a typed arithmetic formula to a Decimal and reports any failure by throwing CalcError
 * with a French message. evaluerFormule checks the raw length, trims the text and drops one
 * leading '='. decouper then splits the text into number and operator tokens, skipping blanks.
 * Evaluation reads that token list once by recursive descent and computes as it parses. Precedence
 * comes from how the calls nest: expression handles + and -, terme handles * and /, and facteur
 * handles numbers, unary signs and parentheses.
 */
#include "korvane/metre/formule.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"
#include "metre/chiffres.hpp"

namespace korvane::metre {
namespace {

using valeurs::CalcError;
using valeurs::Decimal;

enum class Genre { nombre, plus, moins, fois, divise, ouvrante, fermante };

// Token whose texte views the formula text, so a token is only usable while that text lives;
// evaluerFormule builds and uses all tokens within one call.
struct Jeton {
  Genre genre;
  std::string_view texte;  // as typed, for the messages
  Decimal valeur;          // of a number
};

// A run of digits, commas and points that starts like a number is one when it holds at most one
// separator.
Decimal valeurNombre(std::string_view serie) {
  // decouper only calls this on a run of at least one character, so front() and back() are in
  // bounds. Separators are counted whatever their kind: "1,5" passes, while "1,2.3" has two and
  // throws.
  const auto separateurs = std::count_if(serie.begin(), serie.end(), estSeparateurDecimal);
  if (separateurs > 1) {
    throw CalcError("Nombre invalide : " + std::string(serie));
  }
  // ",5" reads 0.5 and "5." reads 5.
  std::string normalise = estSeparateurDecimal(serie.front()) ? "0" : "";
  // Every separator becomes '.', so "3,25" reaches depuisTexte as "3.25".
  for (const char c : serie) {
    normalise.push_back(estSeparateurDecimal(c) ? '.' : c);
  }
  if (normalise.back() == '.') {
    normalise.pop_back();
  }
  return Decimal::depuisTexte(normalise);
}

// Operator of a character, including the typographic multiplication, division and minus signs.
std::optional<Genre> operateur(char32_t code) {
  // The letters x and X also mean multiplication, so "2x3" gives 6; any other letter gets no
  // operator and decouper rejects it.
  switch (code) {
    case U'+':
      return Genre::plus;
    case U'-':
    case U'\u2212':
      return Genre::moins;
    case U'*':
    case U'x':
    case U'X':
    case U'\u00D7':
      return Genre::fois;
    case U'/':
    case U'\u00F7':
      return Genre::divise;
    case U'(':
      return Genre::ouvrante;
    case U')':
      return Genre::fermante;
    default:
      return std::nullopt;
  }
}

// Digits and separators are matched byte by byte. Any other character is decoded as one UTF-8
// character, so multi-byte signs such as × or − can reach operateur.
std::vector<Jeton> decouper(std::string_view texte) {
  std::vector<Jeton> jetons;
  std::size_t position = 0;
  while (position < texte.size()) {
    const char octet = texte[position];
    // A separator starts a number only when a digit follows it, so ",5" is a number while a lone
    // "," goes to the character path and is rejected.
    const bool debutNombre =
        estChiffre(octet) || (estSeparateurDecimal(octet) && position + 1 < texte.size() &&
                              estChiffre(texte[position + 1]));
    if (debutNombre) {
      std::size_t fin = position;
      // The run takes every following digit and separator, so "1,2,3" becomes one run that
      // valeurNombre rejects, rather than two numbers.
      while (fin < texte.size() && (estChiffre(texte[fin]) || estSeparateurDecimal(texte[fin]))) {
        ++fin;
      }
      const std::string_view serie = texte.substr(position, fin - position);
      jetons.push_back({Genre::nombre, serie, valeurNombre(serie)});
      position = fin;
      continue;
    }
    const valeurs::CaractereUtf8 caractere = valeurs::caractereA(texte, position);
    const std::string_view ecrit = texte.substr(position, caractere.taille);
    // Advancing by the decoded size puts the next pass on the first byte of the next character.
    position += caractere.taille;
    if (valeurs::estBlanc(caractere.point)) {
      continue;
    }
    if (const auto genre = operateur(caractere.point)) {
      jetons.push_back({*genre, ecrit, {}});
      continue;
    }
    // When the decoded point is U+FFFD, the message shows that replacement character instead of
    // the raw bytes.
    throw CalcError("Caractère non autorisé : " +
                    (caractere.point == 0xFFFD ? std::string("\uFFFD") : std::string(ecrit)));
  }
  return jetons;
}

// Recursive descent evaluating as it reads: expression, term, factor.
class Evaluation {
 public:
  explicit Evaluation(const std::vector<Jeton>& jetons) : jetons_(jetons) {}

  // A token left over after a complete expression, as in "2 3" or "1)", is reported as unexpected.
  Decimal formule() {
    Decimal valeur = expression();
    if (position_ < jetons_.size()) {
      inattendu(jetons_[position_]);
    }
    return valeur;
  }

 private:
  [[noreturn]] static void inattendu(const Jeton& jeton) {
    throw CalcError("Symbole inattendu : " + std::string(jeton.texte));
  }

  [[nodiscard]] bool suivantEst(Genre genre) const {
    return position_ < jetons_.size() && jetons_[position_].genre == genre;
  }

  Decimal expression() {
    Decimal valeur = terme();
    // The loop makes the operators group from the left: "10-3-2" reads as (10-3)-2 = 5.
    while (suivantEst(Genre::plus) || suivantEst(Genre::moins)) {
      const bool addition = jetons_[position_++].genre == Genre::plus;
      const Decimal droite = terme();
      valeur = addition ? valeur + droite : valeur - droite;
    }
    return valeur;
  }

  Decimal terme() {
    Decimal valeur = facteur();
    // Same left grouping at this level: "8/4/2" reads as (8/4)/2 = 1.
    while (suivantEst(Genre::fois) || suivantEst(Genre::divise)) {
      const bool produit = jetons_[position_++].genre == Genre::fois;
      const Decimal droite = facteur();
      valeur = produit ? valeur * droite : valeur / droite;
    }
    return valeur;
  }

  Decimal facteur() {
    if (position_ == jetons_.size()) {
      throw CalcError("Formule incomplète");
    }
    // expression and terme recurse only through facteur. Each unary sign and each parenthesis adds
    // one level here, so "---5" or deep brackets stop at imbricationMaxFormule with a CalcError.
    if (profondeur_ == imbricationMaxFormule) {
      throw CalcError("Formule trop imbriquée");
    }
    ++profondeur_;
    const Jeton& jeton = jetons_[position_++];
    Decimal valeur;
    switch (jeton.genre) {
      case Genre::nombre:
        valeur = jeton.valeur;
        break;
      // A unary sign applies only to the next factor, so "-2*3" is (-2)*3, and "2*-3" is accepted.
      case Genre::moins:
        valeur = -facteur();
        break;
      case Genre::plus:
        valeur = facteur();
        break;
      case Genre::ouvrante:
        // The inner expression stops at the first token it cannot use, and that token must be the
        // closing parenthesis.
        valeur = expression();
        if (!suivantEst(Genre::fermante)) {
          throw CalcError("Parenthèse fermante manquante");
        }
        ++position_;
        break;
      // A closing parenthesis or a binary operator in factor position lands here, as in "*2" or
      // "()".
      default:
        inattendu(jeton);
    }
    // Only normal returns undo the depth; a throw abandons the whole evaluation, so the counter
    // needs no reset.
    --profondeur_;
    return valeur;
  }

  // Borrowed tokens; the vector must outlive this object, as the local in evaluerFormule does.
  const std::vector<Jeton>& jetons_;
  // Index of the next unread token, shared by every level of the descent.
  std::size_t position_ = 0;
  int profondeur_ = 0;
};

}  // namespace

Decimal evaluerFormule(std::string_view formule) {
  // The limit applies to the untrimmed input, counted in bytes.
  if (formule.size() > longueurMaxFormule) {
    throw CalcError("Formule trop longue");
  }
  std::string_view texte = valeurs::rognerTexte(formule);
  // Only one '=' is removed, so "==1" fails on the second one as a character that is not allowed.
  if (texte.starts_with('=')) {
    texte.remove_prefix(1);
  }
  const std::vector<Jeton> jetons = decouper(texte);
  // A blank formula, or one that is only "=", ends here.
  if (jetons.empty()) {
    throw CalcError("Formule vide");
  }
  return Evaluation(jetons).formule();
}

}  // namespace korvane::metre
