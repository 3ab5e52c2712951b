/*
 * Writes whole non-negative numbers in French or English words, and money amounts as words
 * followed by the currency name, with the fractional part written separately. Numbers travel as
 * digit strings taken from Decimal::texte; parEchelles cuts them at powers of ten, so integers of
 * any length can be written, recursing when a scale's multiplier has more than three digits.
 * Groups below a thousand go to the hundreds and tens writers, which apply the French rules for
 * "et un", seventy to ninety-nine, and the plural "s" of "cents" and "quatre-vingts" only when
 * nothing multiplies the number afterwards.
 */
#include "korvane/dqe/lettres.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace korvane::dqe {
namespace {

using valeurs::CalcError;

// Indexed by value; under twenty every number has its own word, so the tens tables leave entries 0
// and 1 empty.
constexpr std::array<std::string_view, 20> unitesFr{
    "zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
    "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
    "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// French tens stop at soixante because seventy to ninety-nine are built from soixante and
// quatre-vingt.
constexpr std::array<std::string_view, 7> dizainesFr{"",         "",          "vingt",   "trente",
                                                     "quarante", "cinquante", "soixante"};
constexpr std::array<std::string_view, 20> unitesEn{
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> dizainesEn{
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

struct Echelle {
  std::size_t exposant;
  std::string_view mot;
};
// French has no thousand scale here: "mille" is handled apart since it takes no "un" and no
// plural. Both lists go from largest to smallest, as parEchelles needs.
constexpr std::array<Echelle, 3> echellesFr{{{12, "billion"}, {9, "milliard"}, {6, "million"}}};
constexpr std::array<Echelle, 4> echellesEn{
    {{12, "trillion"}, {9, "billion"}, {6, "million"}, {3, "thousand"}}};

std::string joindre(const std::vector<std::string>& parties) {
  std::string texte;
  for (const std::string& partie : parties) {
    if (!texte.empty()) {
      texte += ' ';
    }
    texte += partie;
  }
  return texte;
}

// An all-zero string yields an empty view, which the writers treat as zero.
std::string_view sansZerosDeTete(std::string_view chiffres) {
  const auto premier = chiffres.find_first_not_of('0');
  return premier == std::string_view::npos ? std::string_view{} : chiffres.substr(premier);
}

// Value of at most six digits.
int petit(std::string_view chiffres) {
  // The bound keeps the value below 10^6, far from int overflow: French remainders after
  // parEchelles stay under a million, English ones under a thousand.
  int valeur = 0;
  for (const char c : chiffres) {
    valeur = valeur * 10 + (c - '0');
  }
  return valeur;
}

// Below 100; `final` when nothing multiplies the number afterwards.
std::string dizainesEnLettresFr(int n, bool final) {
  const auto mot = [](int i) { return std::string(unitesFr.at(static_cast<std::size_t>(i))); };
  if (n < 20) {
    return mot(n);
  }
  // 71 is the only number from seventy up that takes "et": "soixante et onze", whereas 81 gives
  // "quatre-vingt-un".
  if (n == 71) {
    return "soixante et onze";
  }
  // 70 to 79 add ten to nineteen after soixante: 75 gives "soixante-quinze".
  if (n >= 70 && n < 80) {
    return "soixante-" + mot(n - 60);
  }
  // Eighty takes the plural only when final: "quatre-vingts" alone, "quatre-vingt mille" when
  // multiplied.
  if (n == 80) {
    return final ? "quatre-vingts" : "quatre-vingt";
  }
  // 81 to 99 reuse the words up to nineteen: 91 gives "quatre-vingt-onze".
  if (n > 80) {
    return "quatre-vingt-" + mot(n - 80);
  }
  std::string dizaine(dizainesFr.at(static_cast<std::size_t>(n / 10)));
  const int unite = n % 10;
  if (unite == 0) {
    return dizaine;
  }
  // 21 gives "vingt et un", 35 gives "trente-cinq", 40 gives "quarante".
  return unite == 1 ? dizaine + " et un" : dizaine + "-" + mot(unite);
}

// Examples: 100 gives "cent", 200 final gives "deux cents", 200 before mille gives "deux cent",
// 250 gives "deux cent cinquante"; `final` also passes to the tens so 80 000 reads "quatre-vingt
// mille". Zero gives an empty string.
std::string centainesEnLettresFr(int n, bool final) {
  const int centaines = n / 100;
  const int reste = n % 100;
  std::vector<std::string> parties;
  if (centaines == 1) {
    parties.emplace_back("cent");
  } else if (centaines > 1) {
    parties.push_back(std::string(unitesFr.at(static_cast<std::size_t>(centaines))) +
                      (reste == 0 && final ? " cents" : " cent"));
  }
  if (reste > 0) {
    parties.push_back(dizainesEnLettresFr(reste, final));
  }
  return joindre(parties);
}

// No "and" is inserted: 115 gives "one hundred fifteen", 342 gives "three hundred forty-two"; zero
// gives an empty string.
std::string centainesEnLettresEn(int n) {
  const int centaines = n / 100;
  const int reste = n % 100;
  std::vector<std::string> parties;
  if (centaines > 0) {
    parties.push_back(std::string(unitesEn.at(static_cast<std::size_t>(centaines))) + " hundred");
  }
  if (reste > 0 && reste < 20) {
    parties.emplace_back(unitesEn.at(static_cast<std::size_t>(reste)));
  } else if (reste > 0) {
    std::string dizaine(dizainesEn.at(static_cast<std::size_t>(reste / 10)));
    if (reste % 10 != 0) {
      dizaine.append("-").append(unitesEn.at(static_cast<std::size_t>(reste % 10)));
    }
    parties.push_back(std::move(dizaine));
  }
  return joindre(parties);
}

// Cuts the digits at each scale, largest first: every non-zero group is written by `groupe`
// with the scale's word; the digits below the smallest scale are returned.
template <std::size_t N, typename Groupe>
std::string_view parEchelles(std::string_view chiffres, const std::array<Echelle, N>& echelles,
                             std::vector<std::string>& parties, Groupe groupe) {
  // Example in French for "2500000000": 10^12 is skipped as the digits are too short; at 10^9 the
  // quotient "2" gives "deux milliards" and "500000000" remains; at 10^6 the quotient "500" gives
  // "cinq cents millions" and "000000" remains.
  for (const auto& [exposant, mot] : echelles) {
    if (chiffres.size() <= exposant) {
      continue;
    }
    const std::string_view quotient =
        sansZerosDeTete(chiffres.substr(0, chiffres.size() - exposant));
    // The remainder keeps its leading zeros; a quotient that is all zeros is dropped, so 1 000 000
    // 001 has no million group.
    chiffres = chiffres.substr(chiffres.size() - exposant);
    if (!quotient.empty()) {
      parties.push_back(groupe(quotient, mot));
    }
  }
  return chiffres;
}

// The scales are powers of ten, so dividing by one is cutting the digits: any size is written.
std::string entierEnLettresFr(std::string_view chiffres) {
  chiffres = sansZerosDeTete(chiffres);
  if (chiffres.empty()) {
    return "zéro";
  }
  std::vector<std::string> parties;
  chiffres = parEchelles(
      chiffres, echellesFr, parties, [](std::string_view quotient, std::string_view mot) {
        // A quotient over three digits is written recursively, as in "mille billions" for 10^15;
        // only a quotient of exactly "1" stays singular, as in "un million".
        return (quotient.size() > 3 ? entierEnLettresFr(quotient)
                                    : centainesEnLettresFr(petit(quotient), true)) +
               " " + std::string(mot) + (quotient == "1" ? "" : "s");
      });
  // The remainder is below a million: 1000 gives "mille", 2000 "deux mille", 200 000 "deux cent
  // mille" since the thousands pass final as false.
  const int reste = petit(chiffres);
  const int milliers = reste / 1000;
  if (milliers == 1) {
    parties.emplace_back("mille");
  } else if (milliers > 1) {
    parties.push_back(centainesEnLettresFr(milliers, false) + " mille");
  }
  if (reste % 1000 > 0) {
    parties.push_back(centainesEnLettresFr(reste % 1000, true));
  }
  return joindre(parties);
}

// Example: "1000001" gives "one million" at 10^6, an all-zero thousands group is skipped, and the
// remainder gives "one", hence "one million one".
std::string entierEnLettresEn(std::string_view chiffres) {
  chiffres = sansZerosDeTete(chiffres);
  if (chiffres.empty()) {
    return "zero";
  }
  std::vector<std::string> parties;
  chiffres = parEchelles(chiffres, echellesEn, parties,
                         [](std::string_view quotient, std::string_view mot) {
                           return (quotient.size() > 3 ? entierEnLettresEn(quotient)
                                                       : centainesEnLettresEn(petit(quotient))) +
                                  " " + std::string(mot);
                         });
  if (petit(chiffres) > 0) {
    parties.push_back(centainesEnLettresEn(petit(chiffres)));
  }
  return joindre(parties);
}

// The digits of a whole non-negative number.
std::string chiffresEntier(const Decimal& nombre) {
  // A minus sign or a decimal point in the text rejects the number with CalcError, so only whole
  // non-negative values reach the writers.
  std::string texte = nombre.texte();
  if (nombre.signe() < 0 || texte.find('.') != std::string::npos) {
    throw CalcError("Seul un entier positif s'écrit en lettres");
  }
  return texte;
}

// Vowels are compared as UTF-8 prefixes, accented ones included; any other start, "h" among them,
// yields "de ".
bool commenceParVoyelle(std::string_view texte) {
  constexpr std::array<std::string_view, 28> voyelles{
      "a", "e", "i", "o", "u", "y", "é", "è", "ê", "à", "â", "î", "ô", "û",
      "A", "E", "I", "O", "U", "Y", "É", "È", "Ê", "À", "Â", "Î", "Ô", "Û"};
  return std::any_of(voyelles.begin(), voyelles.end(),
                     [&](std::string_view voyelle) { return texte.starts_with(voyelle); });
}

}  // namespace

// Only the exact code "fr" selects French; any other value writes English.
std::string montantEnLettres(const Decimal& nombre, std::string_view langue) {
  const std::string chiffres = chiffresEntier(nombre);
  return langue == "fr" ? entierEnLettresFr(chiffres) : entierEnLettresEn(chiffres);
}

MontantEnDevise montantEnDevise(const Decimal& montant, std::string_view nomDevise, int decimales,
                                std::string_view langue) {
  const Decimal entier = montant.partieEntiere();
  const std::string chiffres = chiffresEntier(entier);
  // The linking word appears only for an exact multiple of a million: 1 500 000 ends in "500000"
  // and reads "un million cinq cent mille euros", while 2 000 000 reads "deux millions d'euros".
  std::string liaison = " ";
  // "un million de francs", "deux milliards d'euros": a scale noun takes "de" before the name.
  if (langue == "fr" && chiffres.size() > 6 && chiffres.ends_with("000000")) {
    liaison += commenceParVoyelle(nomDevise) ? "d'" : "de ";
  }
  MontantEnDevise resultat{montantEnLettres(entier, langue) + liaison + std::string(nomDevise),
                           std::nullopt};
  // The fraction is scaled by 10^decimales and rounded to a whole number: 12.34 with 2 decimals
  // gives 34, written "trente-quatre"; a negative amount has already thrown in chiffresEntier.
  if (decimales > 0) {
    Decimal echelle(1);
    for (int i = 0; i < decimales; ++i) {
      echelle *= Decimal(10);
    }
    const Decimal centimes = ((montant - entier) * echelle).arrondi(0);
    // A zero fraction leaves `centimes` empty, which the caller sends as JSON null.
    if (!centimes.estZero()) {
      resultat.centimes = montantEnLettres(centimes, langue);
    }
  }
  return resultat;
}

}  // namespace korvane::dqe
