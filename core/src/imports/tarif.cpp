/*
 * Matches a supplier price list against library resources and classifies each price change for
 * review. lireLignesTarif keeps the priced rows below the header. analyserTarif builds a Catalogue
 * once, then matches each row in order to at most one resource, by code first and by designation
 * similarity otherwise. classer sets status, change and alert from the library price, and rang
 * orders the final list.
 */
#include "korvane/imports/tarif.hpp"

#include <algorithm>

#include "korvane/liaison/similarite.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"

namespace korvane::imports {
namespace {

// Lowest similarity score accepted when a row is matched by designation.
constexpr double scoreMinimal = 0.5;

// Trims and uppercases byte by byte, so codes compare regardless of case and outer blanks.
std::string codeCompare(std::string_view code) {
  std::string majuscules(valeurs::rognerTexte(code));
  std::transform(majuscules.begin(), majuscules.end(), majuscules.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return majuscules;
}

// The catalogue prepared once: codes, word sets and the resources holding each word.
class Catalogue {
 public:
  // When two resources share a code, the later one wins the code index. parMot_ lists, for each
  // word, the indices of the resources holding it in increasing order.
  explicit Catalogue(std::span<const RessourceTarif> ressources) : ressources_(ressources) {
    for (std::size_t i = 0; i < ressources.size(); ++i) {
      const auto code = codeCompare(ressources[i].code);
      if (!code.empty()) {
        parCode_.insert_or_assign(code, i);
      }
      mots_.push_back(liaison::motsSimilarite(ressources[i].designation));
      unites_.push_back(liaison::codeUnite(ressources[i].unite));
      for (const auto& mot : mots_.back()) {
        parMot_[mot].push_back(i);
      }
    }
  }

  [[nodiscard]] std::optional<std::size_t> parCode(std::string_view code) const {
    // The code is normalised with codeCompare, as at build time.
    const auto trouve = parCode_.find(codeCompare(code));
    return trouve == parCode_.end() ? std::nullopt : std::optional(trouve->second);
  }

  // The best resource not yet taken by similarity, earlier first on ties, with its score.
  [[nodiscard]] std::optional<std::pair<std::size_t, double>> meilleure(
      const LigneTarif& ligne, const std::vector<bool>& prises) const {
    const auto mots = liaison::motsSimilarite(ligne.designation);
    const auto unite = liaison::codeUnite(ligne.unite);
    // Only resources sharing at least one word are counted, each with its number of shared words.
    std::unordered_map<std::size_t, std::size_t> partages;
    for (const auto& mot : mots) {
      if (const auto trouve = parMot_.find(mot); trouve != parMot_.end()) {
        for (const auto i : trouve->second) {
          ++partages[i];
        }
      }
    }
    std::optional<std::pair<std::size_t, double>> meilleure;
    for (const auto& [i, nombre] : partages) {
      if (prises[i]) {
        continue;
      }
      const double score = liaison::jaccard(nombre, mots.size(), mots_[i].size()) *
                           liaison::facteurUnites(unite, unites_[i]);
      // The map's iteration order is unspecified, so the tie rule on the lower index keeps the
      // result the same from run to run.
      if (score > 0 && (!meilleure || score > meilleure->second ||
                        (score == meilleure->second && i < meilleure->first))) {
        meilleure = std::pair{i, score};
      }
    }
    return meilleure;
  }

  [[nodiscard]] const std::string& unite(std::size_t i) const { return unites_[i]; }

 private:
  std::span<const RessourceTarif> ressources_;
  std::unordered_map<std::string, std::size_t> parCode_;
  std::vector<std::vector<std::string>> mots_;
  std::vector<std::string> unites_;
  std::unordered_map<std::string, std::vector<std::size_t>> parMot_;
};

void classer(LigneAnalysee& analysee, const std::unordered_map<std::string, std::string>& prix,
             const valeurs::Decimal& seuil) {
  if (!analysee.ressourceId) {
    analysee.statut = StatutTarif::nouvelle;
    return;
  }
  const auto ancien = prix.find(*analysee.ressourceId);
  // A stored price that is blank after trimming counts as no price.
  if (ancien == prix.end() || valeurs::rognerTexte(ancien->second).empty()) {
    analysee.statut = StatutTarif::sans_prix;
    return;
  }
  analysee.ancien = ancien->second;
  const auto vieux = valeurs::lireNombreOuRien(ancien->second);
  const auto neuf = valeurs::lireNombreOuRien(analysee.ligne.prix);
  analysee.statut = StatutTarif::inchange;
  // Unreadable prices, or an old price of zero, leave the line inchange with no ecart.
  if (!vieux || !neuf || vieux->estZero()) {
    return;
  }
  // Percentage change: old 10 and new 12 give (12 - 10) / 10 × 100 = 20, a hausse, with an alert
  // only when 20 strictly exceeds seuil. Sign and alert use the unrounded value; only the stored
  // ecart goes through arrondi(1).
  const auto ecart = (*neuf - *vieux) / *vieux * valeurs::Decimal(100);
  analysee.ecart = ecart.arrondi(1);
  if (ecart.signe() != 0) {
    analysee.statut = ecart.signe() > 0 ? StatutTarif::hausse : StatutTarif::baisse;
  }
  analysee.alerte = ecart.valeurAbsolue() > seuil;
}

// Review order: alerts first, then changed prices, rows without a library price, new rows, and
// unchanged rows last.
int rang(const LigneAnalysee& ligne) {
  if (ligne.alerte) {
    return 0;
  }
  switch (ligne.statut) {
    case StatutTarif::hausse:
    case StatutTarif::baisse:
      return 1;
    case StatutTarif::sans_prix:
      return 2;
    case StatutTarif::nouvelle:
      return 3;
    case StatutTarif::inchange:
      break;
  }
  return 4;
}

}  // namespace

std::vector<LigneTarif> lireLignesTarif(std::span<const LigneFeuille> lignes,
                                        const Correspondance& correspondance) {
  std::vector<LigneTarif> lues;
  // Without a designation or price column nothing can be read, so no rows are returned.
  if (!correspondance.colonnes.contains("designation") ||
      !correspondance.colonnes.contains("prix")) {
    return lues;
  }
  for (const auto& ligne : lignes) {
    if (ligne.index <= correspondance.ligne) {
      continue;
    }
    auto designation = celluleDuChamp(ligne, correspondance, "designation");
    const auto prix = valeurs::nombreDeCellule(celluleDuChamp(ligne, correspondance, "prix"));
    // Rows with no designation, an unreadable price or a negative price are dropped; a zero price
    // is kept.
    if (designation.empty() || !prix || prix->signe() < 0) {
      continue;
    }
    lues.push_back({ligne.index, celluleDuChamp(ligne, correspondance, "code"),
                    std::move(designation), celluleDuChamp(ligne, correspondance, "unite"),
                    prix->texte()});
  }
  return lues;
}

std::vector<LigneAnalysee> analyserTarif(
    std::span<const RessourceTarif> ressources,
    const std::unordered_map<std::string, std::string>& prixBibliotheque,
    std::span<const LigneTarif> lignes, const valeurs::Decimal& seuil) {
  const Catalogue catalogue(ressources);
  // Marks resources already matched, so each resource goes to at most one row and earlier rows
  // have priority.
  std::vector<bool> prises(ressources.size(), false);
  std::vector<LigneAnalysee> analysees;
  analysees.reserve(lignes.size());
  for (const auto& ligne : lignes) {
    LigneAnalysee analysee{ligne,        std::nullopt, {},    StatutTarif::nouvelle,
                           std::nullopt, std::nullopt, false, false};
    std::optional<std::size_t> trouvee;
    // A code match needs a non-blank code and a free resource. Otherwise, even when the code names
    // a taken resource, the row falls back to designation similarity.
    if (const auto parCode = catalogue.parCode(ligne.code);
        !valeurs::rognerTexte(ligne.code).empty() && parCode && !prises[*parCode]) {
      trouvee = parCode;
      analysee.par = "code";
    } else if (const auto proche = catalogue.meilleure(ligne, prises);
               proche && proche->second >= scoreMinimal) {
      trouvee = proche->first;
      const auto& ressource = ressources[proche->first];
      const bool memeTexte =
          normaliserEntete(ressource.designation) == normaliserEntete(ligne.designation);
      const bool memeUnite =
          liaison::unitesCompatibles(liaison::codeUnite(ligne.unite), catalogue.unite(*trouvee));
      // identique needs equal normalised designations and compatible units; any other similarity
      // match is marked designation.
      analysee.par = memeTexte && memeUnite ? "identique" : "designation";
    }
    if (trouvee) {
      prises[*trouvee] = true;
      analysee.ressourceId = ressources[*trouvee].id;
    }
    classer(analysee, prixBibliotheque, seuil);
    // Rows are pre-checked when they have a status other than inchange, no alert and a match not
    // made by designation alone; nouvelle and sans_prix rows qualify too.
    analysee.coche = analysee.statut != StatutTarif::inchange && !analysee.alerte &&
                     analysee.par != "designation";
    analysees.push_back(std::move(analysee));
  }
  // Stable sort by rang, then by larger absolute ecart first. Rows without an ecart count as 0,
  // and ties keep their input order.
  std::stable_sort(analysees.begin(), analysees.end(),
                   [](const LigneAnalysee& a, const LigneAnalysee& b) {
                     if (rang(a) != rang(b)) {
                       return rang(a) < rang(b);
                     }
                     const auto absolu = [](const LigneAnalysee& l) {
                       return l.ecart ? l.ecart->valeurAbsolue() : valeurs::Decimal(0);
                     };
                     return absolu(a) > absolu(b);
                   });
  return analysees;
}

}  // namespace korvane::imports
