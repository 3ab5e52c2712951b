#include "korvane/valeurs/nombres.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::valeurs {
namespace {

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// An optional "-", then digits with an optional point and optional further digits, or a point
// and digits.
bool estNombreSaisi(std::string_view texte) {
  if (texte.starts_with('-')) {
    texte.remove_prefix(1);
  }
  const auto point = texte.find('.');
  const auto entiers = texte.substr(0, point);
  const auto decimales =
      point == std::string_view::npos ? std::string_view{} : texte.substr(point + 1);
  return (!entiers.empty() || !decimales.empty()) &&
         std::all_of(entiers.begin(), entiers.end(), estChiffre) &&
         std::all_of(decimales.begin(), decimales.end(), estChiffre);
}

// An optional "-", digits, and optionally a point followed by digits.
bool estNombreImporte(std::string_view texte) {
  if (texte.starts_with('-')) {
    texte.remove_prefix(1);
  }
  const auto point = texte.find('.');
  const auto entiers = texte.substr(0, point);
  if (entiers.empty() || !std::all_of(entiers.begin(), entiers.end(), estChiffre)) {
    return false;
  }
  if (point == std::string_view::npos) {
    return true;
  }
  const auto decimales = texte.substr(point + 1);
  return !decimales.empty() && std::all_of(decimales.begin(), decimales.end(), estChiffre);
}

// "PM", "p.m.", "P. M": p, an optional point, an optional single whitespace, m, an optional
// point.
bool estPourMemoire(std::string_view texte) {
  const auto lettre = [&](char minuscule) {
    if (texte.empty() || (texte.front() | 0x20) != minuscule) {
      return false;
    }
    texte.remove_prefix(1);
    return true;
  };
  const auto pointFacultatif = [&] {
    if (texte.starts_with('.')) {
      texte.remove_prefix(1);
    }
  };
  if (!lettre('p')) {
    return false;
  }
  pointFacultatif();
  if (!texte.empty()) {
    const auto caractere = caractereA(texte, 0);
    if (estBlanc(caractere.point)) {
      texte.remove_prefix(caractere.taille);
    }
  }
  if (!lettre('m')) {
    return false;
  }
  pointFacultatif();
  return texte.empty();
}

std::string sansBlancs(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  for (std::size_t position = 0; position < texte.size();) {
    const auto caractere = caractereA(texte, position);
    if (!estBlanc(caractere.point)) {
      resultat.append(texte.substr(position, caractere.taille));
    }
    position += caractere.taille;
  }
  return resultat;
}

// The digits of a printed |valeur| in "%.*e" form, and its decimal exponent.
struct Chiffres {
  std::string chiffres;
  int exposant;
};

Chiffres imprimer(double grandeur, int decimales) {
  // 767 digits after the point print any double exactly. snprintf is the one exact printer
  // both builds have (the WebAssembly library lacks a floating to_chars); only its digits are
  // read, so the locale's decimal point does not matter.
  std::array<char, 800> tampon{};
  const int longueur =
      std::snprintf(tampon.data(), tampon.size(), "%.*e", decimales,  // NOLINT(*-vararg)
                    grandeur);
  const std::string_view imprime(tampon.data(), static_cast<std::size_t>(longueur));
  const auto e = imprime.find('e');
  Chiffres resultat{{}, std::stoi(std::string(imprime.substr(e + 1)))};
  for (const char c : imprime.substr(0, e)) {
    if (estChiffre(c)) {
      resultat.chiffres.push_back(c);
    }
  }
  return resultat;
}

// A number written plainly, split into its significant digits and the decimal exponent of the
// first one; none when the text is not written so or is zero.
struct NombreEcrit {
  bool negatif = false;
  std::string chiffres;
  int exposant = 0;
};

std::optional<NombreEcrit> decomposer(std::string_view ecrit) {
  NombreEcrit nombre;
  nombre.negatif = ecrit.starts_with('-');
  ecrit.remove_prefix(nombre.negatif ? 1 : 0);
  int exposantEcrit = 0;
  if (const auto e = ecrit.find_first_of("eE"); e != std::string_view::npos) {
    auto puissance = ecrit.substr(e + 1);
    puissance.remove_prefix(puissance.starts_with('+') ? 1 : 0);
    const auto* const fin = puissance.data() + puissance.size();
    const auto [lu, erreur] = std::from_chars(puissance.data(), fin, exposantEcrit);
    if (erreur != std::errc{} || lu != fin || puissance.empty()) {
      return std::nullopt;
    }
    ecrit = ecrit.substr(0, e);
  }
  const auto point = std::min(ecrit.find('.'), ecrit.size());
  std::string chiffres(ecrit.substr(0, point));
  chiffres.append(ecrit.substr(std::min(point + 1, ecrit.size())));
  if (chiffres.empty() || !std::all_of(chiffres.begin(), chiffres.end(), estChiffre)) {
    return std::nullopt;
  }
  const auto premier = chiffres.find_first_not_of('0');
  if (premier == std::string::npos || std::abs(exposantEcrit) > 10'000) {
    return std::nullopt;
  }
  nombre.chiffres = chiffres.substr(premier);
  nombre.exposant = static_cast<int>(point) - static_cast<int>(premier) - 1 + exposantEcrit;
  return nombre;
}

// The text rounded to 15 significant digits without a double, when its 16th digit settles the
// rounding: the nearest double lies within 2^-53 of the value, 1.12 units of the 16th digit, so a
// 16th digit up to 2 or from 7 rounds the double the same way. Kept off the double because the
// WebAssembly library reads and prints doubles through software long doubles.
std::optional<std::string> arrondiEcrit(std::string_view ecrit) {
  const auto nombre = decomposer(ecrit);
  if (!nombre || std::abs(nombre->exposant) > 300) {
    return std::nullopt;
  }
  constexpr std::size_t significatifs = 15;
  const int seizieme =
      nombre->chiffres.size() > significatifs ? nombre->chiffres[significatifs] - '0' : 0;
  if (seizieme >= 3 && seizieme <= 6) {
    return std::nullopt;
  }
  std::string tete = nombre->chiffres.substr(0, significatifs);
  tete.resize(significatifs, '0');
  std::int64_t mantisse = 0;
  std::from_chars(tete.data(), tete.data() + tete.size(), mantisse);
  mantisse += seizieme >= 7 ? 1 : 0;
  return Decimal::depuisMantisse(nombre->negatif ? -mantisse : mantisse,
                                 nombre->exposant - static_cast<int>(significatifs - 1))
      .texte();
}

}  // namespace

std::optional<Decimal> lireNombre(std::string_view texte) {
  const auto rogne = rognerTexte(texte);
  if (rogne.empty()) {
    return std::nullopt;
  }
  std::string nombre(rogne);
  if (const auto virgule = nombre.find(','); virgule != std::string::npos) {
    nombre[virgule] = '.';
  }
  if (estNombreSaisi(nombre)) {
    try {
      return Decimal::depuisTexte(nombre);
    } catch (const CalcError&) {
      // Too long or out of range: as unreadable as any other text.
    }
  }
  throw CalcError("Nombre invalide : " + std::string(texte));
}

std::optional<Decimal> lireNombreOuRien(std::string_view texte) {
  try {
    return lireNombre(texte);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::optional<Decimal> pourcentVersFraction(std::string_view texte) {
  const auto pourcent = lireNombre(texte);
  if (!pourcent) {
    return std::nullopt;
  }
  return *pourcent / Decimal(100);
}

std::string_view nomGenreValeur(GenreValeur genre) {
  switch (genre) {
    case GenreValeur::vide:
      return "vide";
    case GenreValeur::pourMemoire:
      return "pour_memoire";
    case GenreValeur::nombre:
      return "nombre";
    case GenreValeur::illisible:
      break;
  }
  return "illisible";
}

std::string separateursLus(std::string_view texte) {
  const auto derniere = texte.find_last_of(",.");
  if (derniere == std::string_view::npos ||
      texte.find(texte[derniere] == ',' ? '.' : ',') == std::string_view::npos) {
    return std::string(texte);
  }
  const char groupement = texte[derniere] == ',' ? '.' : ',';
  std::string lu;
  lu.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (i == derniere) {
      lu.push_back('.');
    } else if (texte[i] != groupement) {
      lu.push_back(texte[i]);
    }
  }
  return lu;
}

ValeurLue lireValeur(std::string_view texte) {
  const auto rogne = rognerTexte(texte);
  if (rogne.empty() || rogne == "-" || rogne == "–" || rogne == "—") {
    return {};
  }
  if (estPourMemoire(rogne)) {
    return {GenreValeur::pourMemoire, std::nullopt, {}};
  }
  std::string nombre = separateursLus(sansBlancs(rogne));
  if (const auto virgule = nombre.find(','); virgule != std::string::npos) {
    nombre[virgule] = '.';
  }
  if (estNombreImporte(nombre)) {
    try {
      return {GenreValeur::nombre, Decimal::depuisTexte(nombre), {}};
    } catch (const CalcError&) {
      // Too long or out of range: kept as text like anything else unreadable.
    }
  }
  return {GenreValeur::illisible, std::nullopt, std::string(rogne)};
}

std::optional<Decimal> nombreDeCellule(std::string_view texte) { return lireValeur(texte).valeur; }

std::string nombreEnTexte(double valeur) {
  if (!std::isfinite(valeur)) {
    return {};
  }
  if (valeur == 0) {
    return "0";
  }
  // 15 significant digits, the 16th rounding half away from zero as the browser's
  // toPrecision does. 18 digits decide unless they show a possible tie, which the exact
  // expansion then settles.
  constexpr int significatifs = 15;
  Chiffres imprime = imprimer(std::fabs(valeur), 17);
  if (imprime.chiffres.compare(significatifs, 3, "500") == 0) {
    imprime = imprimer(std::fabs(valeur), 767);
  }
  std::int64_t mantisse = std::stoll(imprime.chiffres.substr(0, significatifs));
  if (imprime.chiffres[significatifs] >= '5') {
    ++mantisse;
  }
  if (valeur < 0) {
    mantisse = -mantisse;
  }
  return Decimal::depuisMantisse(mantisse, imprime.exposant - (significatifs - 1)).texte();
}

std::string nombreEcritEnTexte(std::string_view ecrit) {
  if (auto arrondi = arrondiEcrit(ecrit)) {
    return std::move(*arrondi);
  }
  return nombreEnTexte(std::strtod(std::string(ecrit).c_str(), nullptr));
}

}  // namespace korvane::valeurs
