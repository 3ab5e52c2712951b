/*
 * Ranks targets (ouvrages or the lines of a file) by how well their designation, numbers and unit
 * match a poste, and turns the best into proposals. Comparateur is built once over the targets:
 * each designation becomes sorted ids of its stems and numbers plus a unit id, and an inverted
 * index lists the targets holding each stem. meilleurs forms the item the same way and collects
 * the top scores in a Meilleurs list, either by scoring every target or by walking the index with
 * a per-item bound that skips targets unable to enter the list. proposer picks the proposal from
 * that list, and propositionsFichier first looks for a line with the same grouped code.
 */
#include "korvane/liaison/propositions.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "korvane/liaison/similarite.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::liaison {
namespace {

// Each poste keeps at most three candidates, each scoring at least 0.15, before proposer applies
// its own thresholds.
constexpr std::size_t candidatsMontres = 3;
constexpr double seuilCandidat = 0.15;
constexpr double seuilProposition = 0.3;
constexpr double seuilSur = 0.6;
// Targets sharing up to this many stems with an item are bounded before being scored.
constexpr std::size_t partagesBornes = 2;

// Unit ids: 0 for none; an item's unit no target has gets one of its own.
constexpr std::uint32_t sansUnite = 0;
// Target units are numbered from 1, leaving 0 for no unit.
constexpr std::uint32_t uniteAutre = std::numeric_limits<std::uint32_t>::max();

// The stems of a designation, as views into its folded text.
struct Racines {
  std::string replie;
  std::vector<std::string_view> liste;
};

// Stems are sorted and deduplicated, so a repeated stem counts once, both in shares and in the
// stem count.
Racines racinesTexte(std::string_view texte) {
  Racines racines{replierSimilarite(texte), {}};
  for (const std::string_view mot : motsReplies(racines.replie)) {
    racines.liste.push_back(racine(mot));
  }
  std::sort(racines.liste.begin(), racines.liste.end());
  racines.liste.erase(std::unique(racines.liste.begin(), racines.liste.end()), racines.liste.end());
  return racines;
}

// Sorted ids, one shared at least.
bool partagent(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // Merge walk that stops at the first common id: {2, 5} and {3, 5} share 5.
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) {
      return true;
    }
    (*i < *j) ? ++i : ++j;
  }
  return false;
}

std::size_t nombrePartages(const std::vector<std::uint32_t>& a,
                           const std::vector<std::uint32_t>& b) {
  // Both lists must be sorted without repeats: {1, 3, 4} and {3, 4, 7} give 2.
  std::size_t partages = 0;
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) {
      ++partages;
      ++i;
      ++j;
    } else {
      (*i < *j) ? ++i : ++j;
    }
  }
  return partages;
}

// The id of a text, given a new one when first met.
template <typename Dictionnaire>
std::uint32_t identifiant(Dictionnaire& dictionnaire, std::string_view texte,
                          std::uint32_t premier = 0) {
  const auto trouve = dictionnaire.find(texte);
  if (trouve != dictionnaire.end()) {
    return trouve->second;
  }
  // A new text gets premier plus the dictionary's size before insertion, so ids run densely from
  // premier in first-met order.
  const auto id = premier + static_cast<std::uint32_t>(dictionnaire.size());
  dictionnaire.emplace(std::string(texte), id);
  return id;
}

// The ids of the texts the dictionary knows, sorted.
template <typename Dictionnaire>
std::vector<std::uint32_t> identifiantsConnus(const Dictionnaire& dictionnaire,
                                              const std::vector<std::string_view>& textes) {
  std::vector<std::uint32_t> ids;
  // Texts the dictionary does not know are skipped, since no target holds them and they can never
  // be shared.
  for (const std::string_view texte : textes) {
    const auto trouve = dictionnaire.find(texte);
    if (trouve != dictionnaire.end()) {
      ids.push_back(trouve->second);
    }
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool avant(const Candidat& a, const Candidat& b) {
  // Higher score first, then lower target index.
  return a.score != b.score ? a.score > b.score : a.cible < b.cible;
}

// The `nombre` best met so far, best first, equal scores in target order: the same whatever the
// order targets are met in.
class Meilleurs {
 public:
  Meilleurs(std::size_t nombre, double seuil) : nombre_(nombre), seuil_(seuil) {
    liste_.reserve(nombre);
  }

  void retenir(std::size_t cible, double score) {
    // Scores of 0 or less, or below the threshold, are never kept. When the list is full, a
    // candidate must sort strictly before the last one to enter, and it evicts that one: with 0.9,
    // 0.7 and 0.5 kept, 0.6 replaces 0.5 and goes after 0.7.
    if (score <= 0.0 || score < seuil_ || nombre_ == 0) {
      return;
    }
    const Candidat candidat{cible, score};
    if (liste_.size() == nombre_) {
      if (!avant(candidat, liste_.back())) {
        return;
      }
      liste_.pop_back();
    }
    liste_.insert(std::upper_bound(liste_.begin(), liste_.end(), candidat, avant), candidat);
  }

  // A target scoring below this cannot be kept, whatever targets come next.
  [[nodiscard]] double plancher() const {
    // Until the list is full, the threshold is the floor. A target scoring exactly the floor can
    // still enter on a lower index.
    return liste_.size() == nombre_ && nombre_ > 0 ? liste_.back().score : seuil_;
  }

  // Rvalue-qualified: the list is moved out, leaving the Meilleurs spent.
  std::vector<Candidat> liste() && { return std::move(liste_); }

 private:
  std::size_t nombre_;
  double seuil_;
  std::vector<Candidat> liste_;
};

// The best candidate proposed from 0.3, safe from 0.6 with a compatible unit.
Proposition proposer(std::vector<Candidat> candidats, const Libelle& poste,
                     const Comparateur& comparateur) {
  Proposition proposition{std::move(candidats), std::nullopt, false};
  // Candidates arrive best first, so the front is the best.
  if (!proposition.candidats.empty() && proposition.candidats.front().score >= seuilProposition) {
    const Candidat& meilleur = proposition.candidats.front();
    proposition.propose = meilleur.cible;
    proposition.sur = meilleur.score >= seuilSur &&
                      unitesCompatibles(codeUnite(poste.unite), comparateur.unite(meilleur.cible));
  }
  return proposition;
}

}  // namespace

// Stem ids are dense from 0 in first-met order, so a new id equals index_'s size and gets a fresh
// posting list. Each posting list receives target indices in increasing order, and distinct stems
// give distinct ids, so forme.racines is sorted without repeats.
Comparateur::Comparateur(std::span<const Libelle> cibles) {
  cibles_.reserve(cibles.size());
  for (const Libelle& cible : cibles) {
    Forme forme;
    for (const std::string_view racineCible : racinesTexte(cible.designation).liste) {
      const std::uint32_t id = identifiant(racines_, racineCible);
      if (id == index_.size()) {
        index_.emplace_back();
      }
      index_[id].push_back(static_cast<std::uint32_t>(cibles_.size()));
      forme.racines.push_back(id);
    }
    std::sort(forme.racines.begin(), forme.racines.end());
    forme.nombreRacines = forme.racines.size();
    // racinesMax_ sets the width of the bound table in meilleurs.
    racinesMax_ = std::max(racinesMax_, forme.nombreRacines);
    for (const std::string_view nombre : nombresTexte(cible.designation)) {
      forme.nombres.push_back(identifiant(nombres_, nombre));
    }
    std::sort(forme.nombres.begin(), forme.nombres.end());
    forme.avecNombres = !forme.nombres.empty();
    codesUnites_.push_back(codeUnite(cible.unite));
    forme.unite =
        codesUnites_.back().empty() ? sansUnite : identifiant(unites_, codesUnites_.back(), 1);
    cibles_.push_back(std::move(forme));
  }
  // One share counter per target, all zero; meilleurs relies on them being zero between calls.
  partages_.assign(cibles_.size(), 0);
}

std::uint32_t Comparateur::uniteElement(const std::string& unite) {
  // Results are cached by raw unit text. An item unit that matches no target unit gets uniteAutre,
  // which differs from every target unit id.
  const auto connue = unitesElements_.find(unite);
  if (connue != unitesElements_.end()) {
    return connue->second;
  }
  const std::string code = codeUnite(unite);
  std::uint32_t id = sansUnite;
  if (!code.empty()) {
    const auto trouvee = unites_.find(code);
    id = trouvee == unites_.end() ? uniteAutre : trouvee->second;
  }
  unitesElements_.emplace(unite, id);
  return id;
}

Comparateur::Forme Comparateur::former(const Libelle& element) {
  // Stems and numbers unknown to the targets are dropped from the id lists, but nombreRacines and
  // avecNombres use the full lists. An unknown stem therefore still lowers the score, and a number
  // no target has still counts as a number mismatch.
  Forme forme;
  const Racines racines = racinesTexte(element.designation);
  forme.racines = identifiantsConnus(racines_, racines.liste);
  forme.nombreRacines = racines.liste.size();
  const std::vector<std::string_view> nombres = nombresTexte(element.designation);
  forme.nombres = identifiantsConnus(nombres_, nombres);
  forme.avecNombres = !nombres.empty();
  forme.unite = uniteElement(element.unite);
  return forme;
}

double Comparateur::scoreAvecPartages(const Forme& forme, std::size_t cible,
                                      std::size_t partages) const {
  const Forme& autre = cibles_[cible];
  double resultat = scoreRacines(partages, forme.nombreRacines, autre.nombreRacines);
  // The score is halved when both sides have numbers but share none.
  if (forme.avecNombres && autre.avecNombres && !partagent(forme.nombres, autre.nombres)) {
    resultat /= 2.0;
  }
  // Units count as different only when both are set and their ids differ. This is id equality, not
  // the unitesCompatibles test that proposer uses.
  const bool unitesDifferentes =
      forme.unite != sansUnite && autre.unite != sansUnite && forme.unite != autre.unite;
  return unitesDifferentes ? resultat * facteurUnitesDifferentes : resultat;
}

double Comparateur::scoreParPaire(const Forme& forme, std::size_t cible) const {
  return scoreAvecPartages(forme, cible, nombrePartages(forme.racines, cibles_[cible].racines));
}

double Comparateur::score(const Libelle& element, std::size_t cible) {
  // Forms the item anew on each call.
  return scoreParPaire(former(element), cible);
}

const std::string& Comparateur::unite(std::size_t cible) const { return codesUnites_[cible]; }

std::vector<Candidat> Comparateur::meilleurs(const Libelle& element, std::size_t nombre,
                                             double seuil, Parcours parcours) {
  const Forme forme = former(element);
  Meilleurs meilleurs(nombre, seuil);
  // paires scores every target, while index scores only the targets sharing a stem.
  if (parcours == Parcours::paires) {
    for (std::size_t cible = 0; cible < cibles_.size(); ++cible) {
      meilleurs.retenir(cible, scoreParPaire(forme, cible));
    }
  } else {
    // A target sharing no stem scores 0: only the targets met in the index are scored.
    for (const std::uint32_t racineElement : forme.racines) {
      for (const std::uint32_t cible : index_[racineElement]) {
        // partages_ counts shared stems per target, and touchees_ records each target once, on its
        // first share.
        if (partages_[cible]++ == 0) {
          touchees_.push_back(cible);
        }
      }
    }
    // Sharing few stems, a target scores at most the score of its stems alone (halving and the
    // unit factor only lower it): by shared stems and target stem count, once per item.
    const std::size_t largeur = racinesMax_ + 1;
    // Row partages - 1, column target stem count: with racinesMax_ 4, two shares against a 3-stem
    // target read slot 1 × 5 + 3 = 8. Cells with fewer stems than shares stay 0.
    bornes_.assign(partagesBornes * largeur, 0.0);
    for (std::size_t partages = 1; partages <= partagesBornes; ++partages) {
      for (std::size_t taille = partages; taille <= racinesMax_; ++taille) {
        bornes_[(partages - 1) * largeur + taille] =
            scoreRacines(partages, forme.nombreRacines, taille);
      }
    }
    for (const std::uint32_t cible : touchees_) {
      // exchange reads the count and resets it to 0 for the next call.
      const std::uint32_t partages = std::exchange(partages_[cible], 0);
      // Targets sharing more than partagesBornes stems are always scored. Others are scored only
      // if their bound reaches the floor, using >= because an equal score can still enter.
      if (partages > partagesBornes ||
          bornes_[(partages - 1) * largeur + cibles_[cible].nombreRacines] >=
              meilleurs.plancher()) {
        meilleurs.retenir(cible, scoreAvecPartages(forme, cible, partages));
      }
    }
    // Clearing touchees_ along with the reset counters leaves the scratch state ready for the next
    // item.
    touchees_.clear();
  }
  return std::move(meilleurs).liste();
}

std::vector<Proposition> propositionsLiaison(std::span<const Libelle> postes,
                                             std::span<const Libelle> ouvrages, Parcours parcours) {
  // One Comparateur serves every poste of the call.
  Comparateur comparateur(ouvrages);
  std::vector<Proposition> propositions;
  propositions.reserve(postes.size());
  for (const Libelle& poste : postes) {
    propositions.push_back(
        proposer(comparateur.meilleurs(poste, candidatsMontres, seuilCandidat, parcours), poste,
                 comparateur));
  }
  return propositions;
}

std::string codeRegroupement(std::string_view code) {
  // Trims, uppercases a to z, drops blanks anywhere and removes one trailing point: " 1.2 a. "
  // becomes "1.2A".
  const std::string_view rogne = valeurs::rognerTexte(code);
  std::string regroupe;
  for (std::size_t position = 0; position < rogne.size();) {
    const auto [point, taille] = valeurs::caractereA(rogne, position);
    if (point >= U'a' && point <= U'z') {
      regroupe.push_back(static_cast<char>(point - U'a' + U'A'));
    } else if (!valeurs::estBlanc(point)) {
      regroupe.append(rogne.substr(position, taille));
    }
    position += taille;
  }
  if (!regroupe.empty() && regroupe.back() == '.') {
    regroupe.pop_back();
  }
  return regroupe;
}

std::vector<Proposition> propositionsFichier(std::span<const Libelle> postes,
                                             std::span<const Libelle> lignes) {
  Comparateur comparateur(lignes);
  std::unordered_map<std::string, std::vector<std::size_t>> parCode;
  // Several lines may share a grouped code; lines whose grouped code is empty are not grouped.
  for (std::size_t ligne = 0; ligne < lignes.size(); ++ligne) {
    std::string code = codeRegroupement(lignes[ligne].code);
    if (!code.empty()) {
      parCode[std::move(code)].push_back(ligne);
    }
  }
  std::vector<Proposition> propositions;
  propositions.reserve(postes.size());
  for (const Libelle& poste : postes) {
    std::vector<Candidat> candidats =
        comparateur.meilleurs(poste, candidatsMontres, 0.0, Parcours::index);
    const std::string code = codeRegroupement(poste.code);
    const auto memeCode = code.empty() ? parCode.end() : parCode.find(code);
    std::optional<Candidat> parCodeTrouve;
    if (memeCode != parCode.end()) {
      const std::string unite = codeUnite(poste.unite);
      for (const std::size_t ligne : memeCode->second) {
        const double resultat = comparateur.score(poste, ligne);
        // A same-code line must score above 0 and have a compatible unit. The highest score wins,
        // and the first line wins ties.
        if (resultat > 0.0 && unitesCompatibles(unite, comparateur.unite(ligne)) &&
            (!parCodeTrouve || resultat > parCodeTrouve->score)) {
          parCodeTrouve = Candidat{ligne, resultat};
        }
      }
    }
    // Without a usable same-code line, the poste falls back to proposer on the similarity
    // candidates.
    if (!parCodeTrouve) {
      propositions.push_back(proposer(std::move(candidats), poste, comparateur));
      continue;
    }
    // The code match goes first, with its score raised to at least 0.6, followed by up to two
    // other candidates; it is always proposed and marked sure.
    std::vector<Candidat> ordonnes{
        {parCodeTrouve->cible, std::max(parCodeTrouve->score, seuilSur)}};
    for (const Candidat& candidat : candidats) {
      if (candidat.cible != parCodeTrouve->cible && ordonnes.size() < candidatsMontres) {
        ordonnes.push_back(candidat);
      }
    }
    propositions.push_back({std::move(ordonnes), parCodeTrouve->cible, true});
  }
  return propositions;
}

std::vector<Candidat> suggestionsOuvrage(const Libelle& poste, std::span<const Libelle> ouvrages,
                                         std::size_t nombre, double seuil) {
  // Scores every ouvrage with similariteSimple, working out each ouvrage's words and unit on every
  // call, with no index.
  const std::vector<std::string> mots = motsSimilarite(poste.designation);
  const std::string unite = codeUnite(poste.unite);
  Meilleurs meilleurs(nombre, seuil);
  for (std::size_t ouvrage = 0; ouvrage < ouvrages.size(); ++ouvrage) {
    meilleurs.retenir(ouvrage,
                      similariteSimple(mots, unite, motsSimilarite(ouvrages[ouvrage].designation),
                                       codeUnite(ouvrages[ouvrage].unite)));
  }
  return std::move(meilleurs).liste();
}

}  // namespace korvane::liaison
