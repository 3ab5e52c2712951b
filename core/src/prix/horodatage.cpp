/*
 * Parses date or date-time text into milliseconds since 1970-01-01 UTC. Any malformed or
 * out-of-range part, or extra text at the end, gives nothing. The accepted form is YYYY-MM-DD,
 * then optionally T, HH:MM, :SS, a fraction, and Z or a ±HH[:]MM zone. The small readers all move
 * one shared position forward, so each step starts where the previous one stopped.
 */
#include "korvane/prix/horodatage.hpp"

#include <array>
#include <cstddef>

namespace korvane::prix {
namespace {

constexpr std::int64_t msParMinute = 60'000;
constexpr std::int64_t msParJour = 86'400'000;

// Reads `n` digits at `position`, advancing it; none when they are not all digits.
std::optional<int> chiffres(std::string_view texte, std::size_t& position, std::size_t n) {
  if (position + n > texte.size()) {
    return std::nullopt;
  }
  int valeur = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = texte[position + i];
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    valeur = valeur * 10 + (c - '0');
  }
  position += n;
  return valeur;
}

bool lire(std::string_view texte, std::size_t& position, char attendu) {
  if (position < texte.size() && texte[position] == attendu) {
    ++position;
    return true;
  }
  return false;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t joursDepuisEpoque(std::int64_t annee, int mois, int jour) {
  // January and February count as the end of the previous year, so the leap day falls last.
  // Tracing 1970-01-01: annee 1969, ere 4, anneeDeEre 369, jourDeAnnee 306, jourDeEre 135080. Then
  // 4 × 146097 + 135080 = 719468, which the last line subtracts to give 0.
  annee -= mois <= 2 ? 1 : 0;
  const std::int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
  const std::int64_t anneeDeEre = annee - ere * 400;
  const std::int64_t jourDeAnnee = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5 + jour - 1;
  const std::int64_t jourDeEre = anneeDeEre * 365 + anneeDeEre / 4 - anneeDeEre / 100 + jourDeAnnee;
  return ere * 146097 + jourDeEre - 719468;
}

int joursDansMois(int annee, int mois) {
  constexpr std::array<int, 12> jours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This is the Gregorian rule: 1900 is not a leap year, but 2000 is.
  const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return mois == 2 && bissextile ? 29 : jours.at(static_cast<std::size_t>(mois - 1));
}

// The time part after "T": hours and minutes, optional seconds and fraction, optional zone.
std::optional<std::int64_t> lireHeure(std::string_view texte, std::size_t& position) {
  const auto heures = chiffres(texte, position, 2);
  if (!heures || !lire(texte, position, ':')) {
    return std::nullopt;
  }
  const auto minutes = chiffres(texte, position, 2);
  if (!minutes || *heures > 23 || *minutes > 59) {
    return std::nullopt;
  }
  std::int64_t ms = (*heures * 60 + *minutes) * msParMinute;
  if (lire(texte, position, ':')) {
    const auto secondes = chiffres(texte, position, 2);
    if (!secondes || *secondes > 59) {
      return std::nullopt;
    }
    ms += *secondes * std::int64_t{1000};
    if (lire(texte, position, '.')) {
      std::int64_t unite = 100;
      const std::size_t debut = position;
      while (position < texte.size() && texte[position] >= '0' && texte[position] <= '9') {
        // The first fraction digit counts hundreds of milliseconds. After three digits unite
        // reaches 0, so further digits are accepted but add nothing. For example, ".5" gives 500
        // and ".1234" gives 123.
        ms += (texte[position] - '0') * unite;
        unite /= 10;
        ++position;
      }
      // A dot with no digits after it is rejected.
      if (position == debut) {
        return std::nullopt;
      }
    }
  }
  if (lire(texte, position, 'Z')) {
    return ms;
  }
  // A "+hh:mm" zone is ahead of UTC, so it is subtracted. For example, 10:00+02:00 becomes 08:00
  // UTC, while a "-" zone is added.
  const bool plus = position < texte.size() && texte[position] == '+';
  if (plus || lire(texte, position, '-')) {
    position += plus ? 1 : 0;
    const auto zoneHeures = chiffres(texte, position, 2);
    // The colon between the zone's hours and minutes is optional.
    lire(texte, position, ':');
    const auto zoneMinutes = chiffres(texte, position, 2);
    if (!zoneHeures || !zoneMinutes) {
      return std::nullopt;
    }
    const std::int64_t decalage = (*zoneHeures * 60 + *zoneMinutes) * msParMinute;
    return plus ? ms - decalage : ms + decalage;
  }
  // A time with no zone is taken as UTC.
  return ms;
}

}  // namespace

std::optional<std::int64_t> instantIso(std::string_view texte) {
  std::size_t position = 0;
  const auto annee = chiffres(texte, position, 4);
  if (!annee || !lire(texte, position, '-')) {
    return std::nullopt;
  }
  const auto mois = chiffres(texte, position, 2);
  if (!mois || *mois < 1 || *mois > 12 || !lire(texte, position, '-')) {
    return std::nullopt;
  }
  const auto jour = chiffres(texte, position, 2);
  if (!jour || *jour < 1 || *jour > joursDansMois(*annee, *mois)) {
    return std::nullopt;
  }
  // Date-only text gives midnight UTC.
  std::int64_t instant = joursDepuisEpoque(*annee, *mois, *jour) * msParJour;
  if (lire(texte, position, 'T')) {
    const auto heure = lireHeure(texte, position);
    if (!heure) {
      return std::nullopt;
    }
    instant += *heure;
  }
  // Any trailing character makes the whole text invalid.
  return position == texte.size() ? std::optional(instant) : std::nullopt;
}

}  // namespace korvane::prix
