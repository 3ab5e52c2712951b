/*
 * Folds and trims UTF-8 text for comparison. Text is decoded to code points, optionally put in
 * canonical decomposed order, lower-cased with sigma chosen by context, then re-encoded; pure
 * ASCII input skips all of this and is lower-cased byte by byte. Lookups go to sorted tables:
 * point-to-sequence tables searched by binary search, and range tables searched for the interval
 * holding a point. estBlanc and rognerTexte give the rest of the value code one shared notion of
 * whitespace.
 */
#include "korvane/valeurs/texte.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "korvane/valeurs/utf8.hpp"
#include "valeurs/texte_tables.hpp"

namespace korvane::valeurs {
namespace {

constexpr char32_t sigmaMajuscule = 0x03A3;
constexpr char32_t sigmaMinuscule = 0x03C3;
constexpr char32_t sigmaFinal = 0x03C2;

// Hangul syllables decompose by arithmetic rather than by table.
constexpr char32_t hangulDebut = 0xAC00;
// Syllables span 19 initials × 21 medials × 28 finals, the first final meaning none.
constexpr char32_t hangulNombre = 11172;
constexpr char32_t jamoInitial = 0x1100;
constexpr char32_t jamoMedian = 0x1161;
constexpr char32_t jamoFinal = 0x11A7;
constexpr char32_t medians = 21;
constexpr char32_t finaux = 28;

// The table must be sorted by point; a hit names a slice of the shared suite array, so one point
// can map to several. An absent point gives an empty span, which callers read as no mapping.
std::span<const char32_t> correspondance(std::span<const tables::Correspondance> table,
                                         std::span<const char32_t> suite, char32_t point) {
  const auto trouve = std::lower_bound(
      table.begin(), table.end(), point,
      [](const tables::Correspondance& entree, char32_t p) { return entree.point < p; });
  if (trouve == table.end() || trouve->point != point) {
    return {};
  }
  return suite.subspan(trouve->debut, trouve->longueur);
}

// Ranges must be sorted by premier and not overlap: upper_bound finds the first range starting
// after point, so only the one before it can hold point, and does when its dernier is not below
// point.
template <typename Intervalle>
const Intervalle* chercherPlage(std::span<const Intervalle> table, char32_t point) {
  const auto trouve =
      std::upper_bound(table.begin(), table.end(), point,
                       [](char32_t p, const Intervalle& plage) { return p < plage.premier; });
  if (trouve == table.begin() || std::prev(trouve)->dernier < point) {
    return nullptr;
  }
  return &*std::prev(trouve);
}

std::uint8_t classeCombinaison(char32_t point) {
  // Every code point below U+0300 has combining class 0, so the common Latin case skips the
  // search.
  if (point < 0x300) {
    return 0;
  }
  const auto* plage = chercherPlage(tables::classesCombinaison, point);
  return plage == nullptr ? 0 : plage->classe;
}

std::vector<char32_t> decoder(std::string_view texte) {
  std::vector<char32_t> points;
  points.reserve(texte.size());
  for (std::size_t position = 0; position < texte.size();) {
    const auto caractere = caractereA(texte, position);
    points.push_back(caractere.point);
    position += caractere.taille;
  }
  return points;
}

std::string encoder(std::span<const char32_t> points) {
  std::string texte;
  texte.reserve(points.size());
  for (const char32_t point : points) {
    ajouterUtf8(texte, point);
  }
  return texte;
}

// Canonical decomposition (NFD): every character decomposed, then each run of combining marks
// put in the stable order of their combining classes.
std::vector<char32_t> decomposer(std::span<const char32_t> points) {
  std::vector<char32_t> resultat;
  resultat.reserve(points.size());
  for (const char32_t point : points) {
    // Example: U+AC01 gives indice 1, so L = U+1100 + 1/588, V = U+1161 + (1 % 588)/28, and since
    // 1 % 28 is 1, T = U+11A8; when indice % 28 is 0 there is no final.
    if (point >= hangulDebut && point < hangulDebut + hangulNombre) {
      const char32_t indice = point - hangulDebut;
      resultat.push_back(jamoInitial + indice / (medians * finaux));
      resultat.push_back(jamoMedian + (indice % (medians * finaux)) / finaux);
      if (indice % finaux != 0) {
        resultat.push_back(jamoFinal + indice % finaux);
      }
      continue;
    }
    // The sequence is inserted as stored, not decomposed again.
    const auto decomposition =
        correspondance(tables::decompositions, tables::decompositionsSuite, point);
    if (decomposition.empty()) {
      resultat.push_back(point);
    } else {
      resultat.insert(resultat.end(), decomposition.begin(), decomposition.end());
    }
  }
  // Only runs of nonzero-class marks are sorted, and stably, so starters act as barriers and equal
  // classes keep their order; classes 230 then 220 after a letter become 220 then 230.
  for (auto debut = resultat.begin(); debut != resultat.end();) {
    if (classeCombinaison(*debut) == 0) {
      ++debut;
      continue;
    }
    const auto fin =
        std::find_if(debut, resultat.end(), [](char32_t p) { return classeCombinaison(p) == 0; });
    std::stable_sort(debut, fin, [](char32_t a, char32_t b) {
      return classeCombinaison(a) < classeCombinaison(b);
    });
    debut = fin;
  }
  return resultat;
}

bool dansPlages(std::span<const tables::Plage> table, char32_t point) {
  return chercherPlage(table, point) != nullptr;
}

// Capital sigma is final when a cased letter comes before it and none after it, skipping
// case-ignorable characters on both sides.
bool sigmaEstFinal(std::span<const char32_t> points, std::size_t indice) {
  const auto casse = [](char32_t p) { return dansPlages(tables::casses, p); };
  const auto ignorable = [](char32_t p) { return dansPlages(tables::ignorablesCasse, p); };
  // rend() minus indice refers to points[indice - 1]; for indice 0 it is rend(), so a leading
  // sigma, such as a lone Σ, becomes σ.
  auto avant = points.rend() - static_cast<std::ptrdiff_t>(indice);
  avant = std::find_if_not(avant, points.rend(), ignorable);
  if (avant == points.rend() || !casse(*avant)) {
    return false;
  }
  auto apres = points.begin() + static_cast<std::ptrdiff_t>(indice) + 1;
  apres = std::find_if_not(apres, points.end(), ignorable);
  return apres == points.end() || !casse(*apres);
}

std::vector<char32_t> enMinuscules(std::span<const char32_t> points) {
  std::vector<char32_t> resultat;
  resultat.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const char32_t point = points[i];
    if (point < 0x80) {
      resultat.push_back(point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point);
    } else if (point == sigmaMajuscule) {
      resultat.push_back(sigmaEstFinal(points, i) ? sigmaFinal : sigmaMinuscule);
    } else {
      // A mapping can expand one point into several, so the result may be longer than the input.
      const auto minuscule = correspondance(tables::minuscules, tables::minusculesSuite, point);
      if (minuscule.empty()) {
        resultat.push_back(point);
      } else {
        resultat.insert(resultat.end(), minuscule.begin(), minuscule.end());
      }
    }
  }
  return resultat;
}

bool estAscii(std::string_view texte) {
  return std::all_of(texte.begin(), texte.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80U; });
}

std::string asciiEnMinuscules(std::string_view texte) {
  std::string resultat(texte);
  for (char& c : resultat) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return resultat;
}

}  // namespace

bool estBlanc(char32_t point) {
  switch (point) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return point >= 0x2000 && point <= 0x200A;
  }
}

// Invalid bytes decode to U+FFFD, which is not blank, so trimming stops at them.
std::string_view rognerTexte(std::string_view texte) {
  while (!texte.empty()) {
    const auto caractere = caractereA(texte, 0);
    if (!estBlanc(caractere.point)) {
      break;
    }
    texte.remove_prefix(caractere.taille);
  }
  while (!texte.empty()) {
    const auto caractere = caractereAvant(texte, texte.size());
    if (!estBlanc(caractere.point)) {
      break;
    }
    texte.remove_suffix(caractere.taille);
  }
  return texte;
}

std::string minuscules(std::string_view texte) {
  if (estAscii(texte)) {
    return asciiEnMinuscules(texte);
  }
  return encoder(enMinuscules(decoder(texte)));
}

std::string replierTexte(std::string_view texte) {
  if (estAscii(texte)) {
    return asciiEnMinuscules(rognerTexte(texte));
  }
  auto points = decomposer(decoder(texte));
  // After NFD, accents are separate marks; dropping U+0300–U+036F turns "Été" into "ete". Marks
  // outside this block remain.
  std::erase_if(points, [](char32_t p) { return p >= 0x300 && p <= 0x36F; });
  // Trimming last, as the browser would: lower-casing keeps whitespace as it is.
  return std::string(rognerTexte(encoder(enMinuscules(points))));
}

}  // namespace korvane::valeurs
