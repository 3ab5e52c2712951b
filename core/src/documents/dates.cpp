/*
 * Recognises date number formats and turns serial day numbers into ISO dates. estFormatDate tries
 * the built-in format ids, then scans the first section of the code for a date letter. texteDate
 * rounds the serial to milliseconds, applies the 1900 correction for early serials, and floors to
 * a whole day. It then converts through dateDuJour, a days-to-civil-date computation on 400-year
 * eras.
 */
#include "documents/dates.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace korvane::documents {
namespace {

constexpr std::int64_t msParJour = 86'400'000;
// Days from 1970-01-01 to each system's day zero (1899-12-30 and 1904-01-01).
constexpr std::int64_t jourZero1900 = -25'569;
constexpr std::int64_t jourZero1904 = -24'107;
// Caps the serial so serie * msParJour stays well within int64.
constexpr double serieMax = 3'000'000;

// Proleptic Gregorian date of a count of days since 1970-01-01.
struct Date {
  std::int64_t annee;
  unsigned mois;
  unsigned jour;
};

// Moves day zero to 0000-03-01 so a leap day ends its year, then splits into 400-year eras of
// 146097 days. Day 0: ere 4, jourEre 135080, anneeEre 369, jourAnnee 306, moisDecale 10, giving
// 1970-01-01.
Date dateDuJour(std::int64_t jours) {
  jours += 719'468;
  // Floor division, so days before the era's start fall in the previous era.
  const std::int64_t ere = (jours >= 0 ? jours : jours - 146'096) / 146'097;
  const auto jourEre = static_cast<std::uint64_t>(jours - ere * 146'097);
  const std::uint64_t anneeEre =
      (jourEre - jourEre / 1460 + jourEre / 36'524 - jourEre / 146'096) / 365;
  const std::uint64_t jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
  const std::uint64_t moisDecale = (5 * jourAnnee + 2) / 153;
  const auto jour = static_cast<unsigned>(jourAnnee - (153 * moisDecale + 2) / 5 + 1);
  const auto mois = static_cast<unsigned>(moisDecale < 10 ? moisDecale + 3 : moisDecale - 9);
  const auto annee = static_cast<std::int64_t>(anneeEre) + ere * 400 + (mois <= 2 ? 1 : 0);
  return {annee, mois, jour};
}

bool estLettreDate(char c) {
  // Setting bit 0x20 lowers ASCII capitals, so D, M, Y, H and S count too.
  switch (c | 0x20) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 's':
      return true;
    default:
      return false;
  }
}

// [h], [hh], [m], [mm], [s], [ss]: elapsed time, which is a date part; other brackets (colours,
// locales, conditions) are not.
bool estCrochetDuree(std::string_view contenu) {
  return !contenu.empty() && contenu.size() <= 2 &&
         std::all_of(contenu.begin(), contenu.end(),
                     [&](char c) { return (c | 0x20) == (contenu[0] | 0x20); }) &&
         ((contenu[0] | 0x20) == 'h' || (contenu[0] | 0x20) == 'm' || (contenu[0] | 0x20) == 's');
}

}  // namespace

bool estFormatDate(int identifiant, std::string_view code) {
  if ((identifiant >= 14 && identifiant <= 22) || (identifiant >= 45 && identifiant <= 47)) {
    return true;
  }
  // Only the first section, used for positive numbers, is examined.
  code = code.substr(0, code.find(';'));
  char precedent = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '[') {
      const auto fin = code.find(']', i);
      const auto contenu = code.substr(i + 1, fin == std::string_view::npos ? fin : fin - i - 1);
      if (estCrochetDuree(contenu)) {
        return true;
      }
      if (fin == std::string_view::npos) {
        return false;
      }
      i = fin;
      precedent = 0;
    } else if (c == '"' && precedent != '\\') {
      const auto fin = code.find('"', i + 1);
      if (fin == std::string_view::npos) {
        return false;
      }
      i = fin;
      precedent = 0;
    } else if (c == '\\') {
      ++i;
      precedent = 0;
    } else if (estLettreDate(c) && precedent != '_') {
      return true;
    } else {
      precedent = c;
    }
  }
  return false;
}

std::string texteDate(double serie, bool calendrier1904) {
  if (!std::isfinite(serie) || std::fabs(serie) > serieMax) {
    return {};
  }
  auto ms = static_cast<std::int64_t>(std::llround(serie * msParJour));
  // Serials 1 to 59 gain a day because day zero is 1899-12-30. Serial 1 becomes 2 days after it,
  // that is 1900-01-01.
  if (!calendrier1904 && serie > 0 && serie < 60) {
    ms += msParJour;
  }
  // Floors toward minus infinity, so -0.25 day lands on day -1.
  const auto jours = (ms >= 0 ? ms : ms - msParJour + 1) / msParJour;
  const Date date = dateDuJour(jours + (calendrier1904 ? jourZero1904 : jourZero1900));
  if (date.annee < 1 || date.annee > 9999) {
    return {};
  }
  std::array<char, 16> tampon{};
  // The year is 1 to 9999: the text always fits.
  static_cast<void>(std::snprintf(tampon.data(), tampon.size(),  // NOLINT(*-vararg)
                                  "%04lld-%02u-%02u", static_cast<long long>(date.annee), date.mois,
                                  date.jour));
  return tampon.data();
}

}  // namespace korvane::documents
