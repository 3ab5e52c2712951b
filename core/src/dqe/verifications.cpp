#include "korvane/dqe/verifications.hpp"

#include <map>
#include <set>
#include <unordered_map>

#include "korvane/metre/verifications.hpp"
#include "korvane/prix/composition.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::dqe {
namespace {

using prix::ContexteProjet;

using Lignes = std::vector<prix::LigneComposition>;

// The labour share of a composition; none when its total is 0 or it has no labour.
std::optional<Decimal> partMainOeuvre(const ContexteProjet& contexte, const Lignes& lignes) {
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

// Labour shares by composition: items share their assembly's.
using PartsMainOeuvre = std::unordered_map<const Lignes*, std::optional<Decimal>>;

// The labour share of the item's composition, when above the threshold.
std::optional<Decimal> partMainOeuvreElevee(const ContexteProjet& contexte,
                                            const std::string& posteId, const Decimal& seuil,
                                            PartsMainOeuvre& parts) {
  const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, posteId);
  if (poste.source != prix::SourcePoste::ouvrage) {
    return std::nullopt;
  }
  const auto* lignes = prix::compositionEffective(poste, contexte.etat.ouvrages);
  if (lignes == nullptr) {
    return std::nullopt;
  }
  auto part = parts.find(lignes);
  if (part == parts.end()) {
    part = parts.emplace(lignes, partMainOeuvre(contexte, *lignes)).first;
  }
  return part->second && *part->second > seuil ? part->second : std::nullopt;
}

void pointsPrix(const ContexteProjet& contexte, const std::string& posteId,
                const prix::CalculPoste& calcul, PartsMainOeuvre& parts,
                std::vector<PointAVerifier>& points) {
  if (!calcul.debourse || calcul.debourse->estZero()) {
    points.push_back({"sans_prix", posteId, std::nullopt});
  }
  const auto seuilMainOeuvre = valeurs::lireNombreOuRien(contexte.parametres.partMainOeuvreMax);
  if (seuilMainOeuvre && !contexte.prix.gel) {
    if (const auto part = partMainOeuvreElevee(contexte, posteId, *seuilMainOeuvre, parts)) {
      points.push_back({"main_oeuvre_elevee", posteId, part->arrondi(1)});
    }
  }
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

std::string_view codeMetre(metre::CodeVerification code) {
  return code == metre::CodeVerification::quantite_nulle ? "quantite_nulle" : "dimension_inutile";
}

}  // namespace

std::vector<PointAVerifier> pointsAVerifier(const ContexteProjet& contexte) {
  std::vector<PointAVerifier> points;
  PartsMainOeuvre parts;
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    const auto& element = contexte.structure.elements[i];
    if (element.type != prix::TypeElement::poste) {
      continue;
    }
    if (const auto& rang = contexte.rangMetre[i]) {
      const auto codes =
          metre::verificationsPoste(contexte.arbre.postes[*rang], contexte.quantites[*rang]);
      for (const auto code : codes) {
        points.push_back({codeMetre(code), element.id, std::nullopt});
      }
    }
    if (const auto* calcul = contexte.calcul(i)) {
      pointsPrix(contexte, element.id, *calcul, parts, points);
    }
  }
  return points;
}

std::string_view sectionPoint(std::string_view code) {
  return code == "quantite_nulle" || code == "dimension_inutile" ? "metre" : "prix";
}

Json groupement(const std::vector<PointAVerifier>& points, int prixAnciens) {
  Json liste = Json::array();
  Json parPoste = Json::object();
  Json ordre = Json::array();
  std::map<std::string_view, std::set<std::string_view>> postesParSection;
  for (const PointAVerifier& point : points) {
    Json entree = {{"code", point.code}, {"posteId", point.posteId}};
    if (point.valeur) {
      entree["valeur"] = point.valeur->texte();
    }
    if (!parPoste.contains(point.posteId)) {
      ordre.push_back(point.posteId);
      parPoste[point.posteId] = Json::array();
    }
    parPoste[point.posteId].push_back(entree);
    liste.push_back(std::move(entree));
    postesParSection[sectionPoint(point.code)].insert(point.posteId);
  }
  Json sections = Json::object();
  for (const auto& [section, postes] : postesParSection) {
    sections[std::string(section)] = postes.size();
  }
  if (prixAnciens > 0) {
    sections["bibliotheque"] = prixAnciens;
  }
  return {{"liste", std::move(liste)},
          {"parPoste", std::move(parPoste)},
          {"ordrePostes", std::move(ordre)},
          {"sections", std::move(sections)}};
}

}  // namespace korvane::dqe
