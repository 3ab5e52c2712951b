/*
 * Lists, per element, the points a user should check on items: take-off checks (zero quantity,
 * unneeded dimension) and price checks (no cost, high labour share, negative or low margin).
 * verificationsParElement runs pointsDuPoste on every element, sharing one PartsMainOeuvre cache
 * so a composition used by several items is split by nature only once. groupement then flattens
 * the lists into JSON, grouped by item and counted per section.
 */
#include "korvane/dqe/verifications.hpp"

#include <algorithm>

#include "korvane/metre/verifications.hpp"
#include "korvane/prix/composition.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::dqe {
namespace {

using prix::ContexteProjet;

using Lignes = std::vector<prix::LigneComposition>;

// The labour share of a composition; none when its total is 0 or it has no labour.
std::optional<Decimal> partMainOeuvre(const ContexteProjet& contexte, const Lignes& lignes) {
  // Lines without a resource id get no nature and so fall outside every share.
  const auto& cout = contexte.couts.cout(lignes);
  std::vector<std::optional<prix::Nature>> natures;
  natures.reserve(lignes.size());
  const auto nature = prix::fonctionNature(contexte.etat);
  for (const auto& ligne : lignes) {
    natures.push_back(ligne.ressourceId ? nature(*ligne.ressourceId) : std::nullopt);
  }
  const auto repartition = prix::repartitionParNature(cout, natures);
  if (!repartition) {
    return std::nullopt;
  }
  const auto part = repartition->find(prix::Nature::mainOeuvre);
  return part == repartition->end() ? std::nullopt : std::optional(part->second);
}

// The labour share of the item's composition, when above the threshold.
std::optional<Decimal> partMainOeuvreElevee(const ContexteProjet& contexte,
                                            const std::string& posteId, const Decimal& seuil,
                                            PartsMainOeuvre& parts) {
  // Only items whose price comes from an ouvrage have a composition to inspect; any other source
  // yields none.
  const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, posteId);
  if (poste.source != prix::SourcePoste::ouvrage) {
    return std::nullopt;
  }
  const auto* lignes = prix::compositionEffective(poste, contexte.etat.ouvrages);
  if (lignes == nullptr) {
    return std::nullopt;
  }
  // The cache is keyed by the composition's address and also stores empty results, so a
  // composition without labour is not split again.
  auto part = parts.find(lignes);
  if (part == parts.end()) {
    part = parts.emplace(lignes, partMainOeuvre(contexte, *lignes)).first;
  }
  // The share must be strictly above the threshold; equal does not report.
  return part->second && *part->second > seuil ? part->second : std::nullopt;
}

void pointsPrix(const ContexteProjet& contexte, const std::string& posteId,
                const prix::CalculPoste& calcul, PartsMainOeuvre& parts,
                std::vector<PointAVerifier>& points) {
  // A missing or zero cost is reported, and the other price checks still run.
  if (!calcul.debourse || calcul.debourse->estZero()) {
    points.push_back({"sans_prix", posteId, std::nullopt});
  }
  // An absent or unreadable threshold disables the labour check, as do frozen prices; the reported
  // share is rounded to one decimal.
  const auto seuilMainOeuvre = valeurs::lireNombreOuRien(contexte.parametres.partMainOeuvreMax);
  if (seuilMainOeuvre && !contexte.prix.gel) {
    if (const auto part = partMainOeuvreElevee(contexte, posteId, *seuilMainOeuvre, parts)) {
      points.push_back({"main_oeuvre_elevee", posteId, part->arrondi(1)});
    }
  }
  // Without a readable profit rate no margin check runs. A negative rate reports marge_negative
  // whatever the minimum; otherwise, with a minimum of 5, a rate of 3 reports marge_faible and 6
  // reports nothing.
  const auto benefice = valeurs::lireNombreOuRien(calcul.k.pourcents.benefice);
  if (!benefice) {
    return;
  }
  const auto margeMin = valeurs::lireNombreOuRien(contexte.parametres.margeMin);
  if (benefice->signe() < 0) {
    points.push_back({"marge_negative", posteId, benefice->arrondi(1)});
  } else if (margeMin && *benefice < *margeMin) {
    points.push_back({"marge_faible", posteId, benefice->arrondi(1)});
  }
}

// Any code other than quantite_nulle maps to "dimension_inutile".
std::string_view codeMetre(metre::CodeVerification code) {
  return code == metre::CodeVerification::quantite_nulle ? "quantite_nulle" : "dimension_inutile";
}

}  // namespace

std::vector<PointAVerifier> pointsDuPoste(const ContexteProjet& contexte, std::size_t element,
                                          PartsMainOeuvre& parts) {
  std::vector<PointAVerifier> points;
  const auto& poste = contexte.structure.elements[element];
  if (poste.type != prix::TypeElement::poste) {
    return points;
  }
  // Elements with no take-off rank skip the take-off checks.
  if (const auto& rang = contexte.rangMetre[element]) {
    const auto codes =
        metre::verificationsPoste(contexte.arbre.postes[*rang], contexte.quantites[*rang]);
    for (const auto code : codes) {
      points.push_back({codeMetre(code), poste.id, std::nullopt});
    }
  }
  // No price calculation means no price checks for this item.
  if (const auto* calcul = contexte.calcul(element)) {
    pointsPrix(contexte, poste.id, *calcul, parts, points);
  }
  return points;
}

VerificationsParElement verificationsParElement(const ContexteProjet& contexte) {
  VerificationsParElement verifications(contexte.structure.elements.size());
  PartsMainOeuvre parts;
  for (std::size_t i = 0; i < verifications.size(); ++i) {
    verifications[i] = pointsDuPoste(contexte, i, parts);
  }
  return verifications;
}

// Must match the strings codeMetre produces; every other code counts as a price point.
std::string_view sectionPoint(std::string_view code) {
  return code == "quantite_nulle" || code == "dimension_inutile" ? "metre" : "prix";
}

Json versJson(const PointAVerifier& point) {
  Json entree = {{"code", point.code}, {"posteId", point.posteId}};
  if (point.valeur) {
    entree["valeur"] = point.valeur->texte();
  }
  return entree;
}

Json versJson(const std::vector<PointAVerifier>& points) {
  Json entrees = Json::array();
  for (const PointAVerifier& point : points) {
    entrees.push_back(versJson(point));
  }
  return entrees;
}

// Counts items with at least one point in each section, not points: an item with both kinds counts
// once in each. Zero counts are left out, and prixAnciens goes straight into "bibliotheque".
Json sectionsVerifications(const VerificationsParElement& verifications, int prixAnciens) {
  int metre = 0;
  int prix = 0;
  for (const auto& points : verifications) {
    const auto dans = [&](std::string_view section) {
      return std::any_of(points.begin(), points.end(), [&](const PointAVerifier& point) {
        return sectionPoint(point.code) == section;
      });
    };
    metre += dans("metre") ? 1 : 0;
    prix += dans("prix") ? 1 : 0;
  }
  Json sections = Json::object();
  if (metre > 0) {
    sections["metre"] = metre;
  }
  if (prix > 0) {
    sections["prix"] = prix;
  }
  if (prixAnciens > 0) {
    sections["bibliotheque"] = prixAnciens;
  }
  return sections;
}

// Empty lists are skipped; each list holds one item's points, all with the same posteId, so
// `ordrePostes` keeps element order and `liste` concatenates them in that order.
Json groupement(const VerificationsParElement& verifications, int prixAnciens) {
  Json liste = Json::array();
  Json parPoste = Json::object();
  Json ordre = Json::array();
  for (const auto& points : verifications) {
    if (points.empty()) {
      continue;
    }
    Json entrees = versJson(points);
    ordre.push_back(points.front().posteId);
    liste.insert(liste.end(), entrees.begin(), entrees.end());
    parPoste[points.front().posteId] = std::move(entrees);
  }
  return {{"liste", std::move(liste)},
          {"parPoste", std::move(parPoste)},
          {"ordrePostes", std::move(ordre)},
          {"sections", sectionsVerifications(verifications, prixAnciens)}};
}

}  // namespace korvane::dqe
