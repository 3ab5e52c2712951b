/*
 * Recognises units of measure typed as free text and offers them for selection. A fixed table
 * gives each unit a canonical code, a group, its dimensions and its aliases; normaliser turns any
 * spelling into a key, and a sorted key list built once from the table serves the exact lookups of
 * trouverUnite, on which normaliserUnite, dimensionsUnite and unitesRecentes rely. chercherUnites
 * and sectionsUnites instead rank units by how well typed text matches a code or alias, using
 * recently used codes to break ties or to form a section of their own. unitesRecentes derives such
 * a list from the units of existing items.
 */
#include "korvane/valeurs/unites.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::valeurs {
namespace {

using Textes = std::span<const std::string_view>;

constexpr std::array<std::string_view, 1> longueur{"longueur"};
constexpr std::array<std::string_view, 2> surface{"longueur", "largeur"};
constexpr Textes aucune{};

constexpr std::array<std::string_view, 4> aliasM{"mètre", "metre", "mètres", "metres"};
constexpr std::array<std::string_view, 5> aliasMl{"m.l", "mètre linéaire", "metre lineaire",
                                                  "mètres linéaires", "lm"};
constexpr std::array<std::string_view, 6> aliasM2{"m2",          "m^2",         "mq",
                                                  "mètre carré", "metre carre", "sqm"};
constexpr std::array<std::string_view, 6> aliasM3{"m3",         "m^3",        "mc",
                                                  "mètre cube", "metre cube", "cum"};
constexpr std::array<std::string_view, 4> aliasKg{"kilo", "kilos", "kilogramme", "kgs"};
constexpr std::array<std::string_view, 3> aliasT{"tonne", "tonnes", "tn"};
constexpr std::array<std::string_view, 3> aliasL{"litre", "litres", "lit"};
constexpr std::array<std::string_view, 14> aliasU{"unité", "unite", "unités", "unites", "pce",
                                                  "pièce", "piece", "pcs",    "nb",     "nbre",
                                                  "no",    "nr",    "each",   "ea"};
constexpr std::array<std::string_view, 2> aliasEns{"ensemble", "set"};
constexpr std::array<std::string_view, 7> aliasFf{"forfait", "forf", "fft",     "f",
                                                  "ft",      "ls",   "lump sum"};
constexpr std::array<std::string_view, 3> aliasSac{"sacs", "bag", "bags"};
constexpr std::array<std::string_view, 5> aliasRlx{"rl", "rouleau", "rouleaux", "roll", "rolls"};
constexpr std::array<std::string_view, 5> aliasH{"heure", "heures", "hr", "hrs", "hour"};
constexpr std::array<std::string_view, 5> aliasJ{"jour", "jours", "jr", "jrs", "day"};
constexpr std::array<std::string_view, 2> aliasMois{"month", "months"};

// Table order fixes the order of units within group sections and is the last tie-breaker in
// searches.
constexpr std::array<Unite, 15> table{{
    {"m", "longueur", longueur, aliasM},
    {"ml", "longueur", longueur, aliasMl},
    {"m²", "surface", surface, aliasM2},
    {"m³", "volume", dimensionsMetre, aliasM3},
    {"kg", "poids", aucune, aliasKg},
    {"t", "poids", aucune, aliasT},
    {"l", "capacite", aucune, aliasL},
    {"u", "unite", aucune, aliasU},
    {"ens", "unite", aucune, aliasEns},
    {"ff", "unite", aucune, aliasFf},
    {"sac", "unite", aucune, aliasSac},
    {"rlx", "unite", aucune, aliasRlx},
    {"h", "temps", aucune, aliasH},
    {"j", "temps", aucune, aliasJ},
    {"mois", "temps", aucune, aliasMois},
}};

// Trimmed, lower cased, without one trailing point.
std::string preparer(std::string_view texte) {
  // "  KG. " becomes "kg"; only one trailing point goes, so "kg.." becomes "kg.".
  std::string prepare = minuscules(rognerTexte(texte));
  if (prepare.ends_with('.')) {
    prepare.pop_back();
  }
  return prepare;
}

// As preparer, with each run of whitespace collapsed to one space.
std::string normaliser(std::string_view texte) {
  const std::string prepare = preparer(texte);
  std::string resultat;
  resultat.reserve(prepare.size());
  bool dansBlanc = false;
  for (std::size_t position = 0; position < prepare.size();) {
    const auto caractere = caractereA(prepare, position);
    if (estBlanc(caractere.point)) {
      if (!dansBlanc) {
        resultat.push_back(' ');
      }
      dansBlanc = true;
    } else {
      resultat.append(prepare, position, caractere.taille);
      dansBlanc = false;
    }
    position += caractere.taille;
  }
  return resultat;
}

// Every normalised code and alias with its unit, sorted for lookup; built once.
const std::vector<std::pair<std::string, const Unite*>>& correspondances() {
  // The builder runs on the first call only. Pairs sort by key, then by pointer, which follows
  // table order, so if two entries ever share a key lower_bound reaches the earlier unit.
  static const auto liste = [] {
    std::vector<std::pair<std::string, const Unite*>> entrees;
    for (const Unite& unite : table) {
      entrees.emplace_back(normaliser(unite.code), &unite);
      for (const std::string_view alias : unite.alias) {
        entrees.emplace_back(normaliser(alias), &unite);
      }
    }
    std::sort(entrees.begin(), entrees.end());
    return entrees;
  }();
  return liste;
}

// Returns the code's index in recentes, or recentes.size() when absent, so units never used sort
// after every recent one.
std::size_t rangRecent(const Unite& unite, std::span<const std::string> recentes) {
  return static_cast<std::size_t>(std::find(recentes.begin(), recentes.end(), unite.code) -
                                  recentes.begin());
}

// 0 exact code, 1 exact alias, 2 code prefix, 3 alias prefix; none when nothing matches.
std::optional<int> score(const Unite& unite, std::string_view saisie) {
  // saisie comes prepared by preparer, with inner whitespace not collapsed, while code and aliases
  // are only lower-cased here. For "me", nothing equals it and no code starts with it, but
  // "metre", "metre lineaire", "metre carre" and "metre cube" do, so m, ml, m² and m³ all score 3.
  const std::string code = minuscules(unite.code);
  if (code == saisie) {
    return 0;
  }
  const auto aliasEgal = [&](std::string_view alias) { return minuscules(alias) == saisie; };
  if (std::any_of(unite.alias.begin(), unite.alias.end(), aliasEgal)) {
    return 1;
  }
  if (code.starts_with(saisie)) {
    return 2;
  }
  const auto aliasDebute = [&](std::string_view alias) {
    return minuscules(alias).starts_with(saisie);
  };
  if (std::any_of(unite.alias.begin(), unite.alias.end(), aliasDebute)) {
    return 3;
  }
  return std::nullopt;
}

}  // namespace

std::span<const Unite> unites() { return table; }

const Unite* trouverUnite(std::string_view texte) {
  const std::string cle = normaliser(texte);
  // Blank text, or a lone point, never matches.
  if (cle.empty()) {
    return nullptr;
  }
  const auto& liste = correspondances();
  const auto trouve =
      std::lower_bound(liste.begin(), liste.end(), cle,
                       [](const auto& entree, const std::string& c) { return entree.first < c; });
  return trouve != liste.end() && trouve->first == cle ? trouve->second : nullptr;
}

UniteNormalisee normaliserUnite(std::string_view texte) {
  if (const Unite* unite = trouverUnite(texte)) {
    return {std::string(unite->code), true};
  }
  // Unrecognised text comes back trimmed but with its case and inner spacing as typed.
  return {std::string(rognerTexte(texte)), false};
}

std::span<const std::string_view> dimensionsUnite(std::string_view texte) {
  const Unite* unite = trouverUnite(texte);
  // Unrecognised text falls back to dimensionsMetre.
  return unite != nullptr ? unite->dimensions : dimensionsMetre;
}

std::vector<const Unite*> chercherUnites(std::string_view saisie,
                                         std::span<const std::string> recentes) {
  const std::string prepare = preparer(saisie);
  struct Candidat {
    int score;
    std::size_t rang;
    const Unite* unite;  // in table order, which breaks the remaining ties
  };
  std::vector<Candidat> candidats;
  for (const Unite& unite : table) {
    // Empty prepared input, such as "" or ".", scores every unit 0, so the whole table returns
    // ordered by recent use.
    const auto note = prepare.empty() ? std::optional<int>(0) : score(unite, prepare);
    if (note) {
      candidats.push_back({*note, rangRecent(unite, recentes), &unite});
    }
  }
  // Better score first, then more recent, then earlier in table, since pointers into one array
  // compare by position.
  std::sort(candidats.begin(), candidats.end(), [](const Candidat& a, const Candidat& b) {
    return std::tie(a.score, a.rang, a.unite) < std::tie(b.score, b.rang, b.unite);
  });
  std::vector<const Unite*> resultat;
  resultat.reserve(candidats.size());
  for (const Candidat& candidat : candidats) {
    resultat.push_back(candidat.unite);
  }
  return resultat;
}

std::vector<SectionUnites> sectionsUnites(std::string_view saisie,
                                          std::span<const std::string> recentes) {
  std::vector<SectionUnites> sections;
  // This test only trims, so "." counts as typed text and yields one untitled section holding
  // every unit.
  if (!rognerTexte(saisie).empty()) {
    auto trouvees = chercherUnites(saisie, recentes);
    if (!trouvees.empty()) {
      sections.push_back({std::nullopt, std::move(trouvees)});
    }
    return sections;
  }
  // Blank input: first the recent codes found in table, deduplicated and in recentes order, then
  // one section per entry of groupesUnites with that group's units not already among recents;
  // empty sections are left out.
  SectionUnites recentesConnues{sectionRecentes, {}};
  for (const std::string& code : recentes) {
    const auto* unite =
        std::find_if(table.begin(), table.end(), [&](const Unite& u) { return u.code == code; });
    if (unite != table.end() &&
        std::find(recentesConnues.unites.begin(), recentesConnues.unites.end(), unite) ==
            recentesConnues.unites.end()) {
      recentesConnues.unites.push_back(unite);
    }
  }
  if (!recentesConnues.unites.empty()) {
    sections.push_back(std::move(recentesConnues));
  }
  for (const std::string_view groupe : groupesUnites) {
    SectionUnites section{groupe, {}};
    for (const Unite& unite : table) {
      if (unite.groupe == groupe && rangRecent(unite, recentes) == recentes.size()) {
        section.unites.push_back(&unite);
      }
    }
    if (!section.unites.empty()) {
      sections.push_back(std::move(section));
    }
  }
  return sections;
}

std::vector<std::string> unitesRecentes(std::span<const std::string> unitesPostes) {
  struct Compte {
    const Unite* unite;
    std::size_t nombre;
  };
  std::vector<Compte> comptes;  // in order of first use
  for (const std::string& texte : unitesPostes) {
    // Spellings merge through trouverUnite, so "M2" and "m²" count as one unit; unrecognised texts
    // are skipped.
    const Unite* unite = trouverUnite(texte);
    if (unite == nullptr) {
      continue;
    }
    const auto trouve = std::find_if(comptes.begin(), comptes.end(),
                                     [&](const Compte& c) { return c.unite == unite; });
    if (trouve == comptes.end()) {
      comptes.push_back({unite, 1});
    } else {
      ++trouve->nombre;
    }
  }
  // Most used first, ties in first-use order: "m²", "kg", "M2", "kilo", "u", "m2" give m² 3, kg 2,
  // u 1, hence "m²", "kg", "u".
  std::stable_sort(comptes.begin(), comptes.end(),
                   [](const Compte& a, const Compte& b) { return a.nombre > b.nombre; });
  std::vector<std::string> codes;
  codes.reserve(comptes.size());
  for (const Compte& compte : comptes) {
    codes.emplace_back(compte.unite->code);
  }
  return codes;
}

}  // namespace korvane::valeurs
