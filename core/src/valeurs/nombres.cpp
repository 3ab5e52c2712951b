#include "korvane/valeurs/nombres.hpp"

#include <algorithm>
#include <array>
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

}  // namespace korvane::valeurs
