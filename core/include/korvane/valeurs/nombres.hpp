#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvane/valeurs/decimal.hpp"

namespace korvane::valeurs {

// lireNombre: a number typed by the user. Trimmed, the first comma read as the decimal point,
// then an optional "-" and digits with an optional point (".5" and "5." read). None for a blank
// text; throws CalcError "Nombre invalide : " + the text as given for anything else.
std::optional<Decimal> lireNombre(std::string_view texte);

// lireNombreOuRien: lireNombre for stored values, where an unreadable text counts as absent;
// never throws.
std::optional<Decimal> lireNombreOuRien(std::string_view texte);

// pourcentVersFraction: a percentage text read by lireNombre and divided by 100 ("18" gives
// 0.18); none for a blank text; throws the CalcError of lireNombre.
std::optional<Decimal> pourcentVersFraction(std::string_view texte);

// The kinds of an imported cell.
enum class GenreValeur { vide, pourMemoire, nombre, illisible };

// Name of a kind as records store it: "vide", "pour_memoire", "nombre", "illisible".
std::string_view nomGenreValeur(GenreValeur genre);

struct ValeurLue {
  GenreValeur genre = GenreValeur::vide;
  std::optional<Decimal> valeur;  // only for GenreValeur::nombre
  std::string texte;              // only for GenreValeur::illisible: the trimmed text
};

// separateursLus: a number's text holding both a comma and a point, with the last of them made
// the decimal point and every other separator dropped as grouping ("1.234,56" and "1,234.56"
// both give "1234.56"); any other text unchanged. Never fails.
std::string separateursLus(std::string_view texte);

// lireValeur: classifies the text of an imported cell (empty or a dash, "PM", a number with
// grouping spaces, a lone comma read as the decimal point, both separators read by
// separateursLus, else unreadable). Never fails.
ValeurLue lireValeur(std::string_view texte);

// The decimal of a cell that lireValeur reads as a number; none for every other kind.
std::optional<Decimal> nombreDeCellule(std::string_view texte);

// nombreEnTexte: a binary cell value rounded to 15 significant digits, as canonical text (0.1
// gives "0.1"); the empty text for a value that is not finite. Never fails.
std::string nombreEnTexte(double valeur);

// The same for a number written as text (an optional "-", digits with an optional point, an
// optional exponent): nombreEnTexte of the double the text stands for, as strtod reads it.
std::string nombreEcritEnTexte(std::string_view ecrit);

}  // namespace korvane::valeurs
