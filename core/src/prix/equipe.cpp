/*
 * Derives time and cost per unit of output from an ouvrage's crew, where each member has a
 * resource and a count. The ouvrage's "rendement" is its output per day. tempsEquipe sums each
 * resource's time per unit, and lignesReconstruites merges those times into the ouvrage's lines,
 * marking them "equipe". reconstruireLignesEquipe and modifierOuvrageEtReconstruire work on a copy
 * of the whole state JSON. They return the state unchanged when the ouvrage is missing or empty.
 */
#include "korvane/prix/equipe.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/unites.hpp"

namespace korvane::prix {
namespace {

using valeurs::CalcError;

// A number that must read above 0, else CalcError "<libellé> invalide : <texte>".
Decimal strictementPositif(std::string_view texte, std::string_view libelle) {
  // A parse error and a text that reads as no number both lead to the same message below. Zero and
  // negative values are rejected too.
  std::optional<Decimal> valeur;
  try {
    valeur = valeurs::lireNombre(texte);
  } catch (const CalcError&) {
    valeur.reset();
  }
  if (!valeur || valeur->signe() <= 0) {
    throw CalcError(std::string(libelle) + " invalide : " + std::string(texte));
  }
  return *valeur;
}

struct TempsEquipe {
  std::string ressourceId;
  Decimal temps;
};

// Crew time per resource, in order of first appearance in the crew.
std::vector<TempsEquipe> tempsEquipe(const Json& ouvrage, const Json& ressources,
                                     std::string_view heuresParJour) {
  std::vector<TempsEquipe> temps;
  const std::string rendement = texteChamp(ouvrage, "rendement");
  // With no rendement the result is empty. Every line already marked "equipe" is then dropped when
  // the lines are rebuilt.
  if (rendement.empty()) {
    return temps;
  }
  for (const Json& membre : tableauChamp(ouvrage, "equipe")) {
    const auto ressourceId = texteOptionnel(membre, "ressourceId");
    // Members with no resource id, or with a resource missing from the state, are skipped without
    // error. So are members whose count, unit or rendement fails tempsParUnite (see the catch
    // below).
    if (!ressourceId || !ressources.contains(*ressourceId)) {
      continue;
    }
    Decimal duree;
    try {
      duree =
          tempsParUnite(texteChamp(membre, "nombre"), texteChamp(ressources[*ressourceId], "unite"),
                        rendement, heuresParJour);
    } catch (const CalcError&) {
      continue;
    }
    auto cumul = std::find_if(temps.begin(), temps.end(),
                              [&](const TempsEquipe& t) { return t.ressourceId == *ressourceId; });
    if (cumul == temps.end()) {
      temps.push_back({*ressourceId, Decimal()});
      cumul = std::prev(temps.end());
    }
    // Repeated members of the same resource add up, rounded to 6 decimals after each addition.
    // Their resource keeps the position where it first appeared.
    cumul->temps = (cumul->temps + duree).arrondi(6);
  }
  return temps;
}

// A line whose resource is in the crew gets the crew time as its quantity and is marked "equipe".
// Only the first such line is kept, and later ones are dropped. An "equipe" line whose resource
// has left the crew is dropped. Every other line is kept in order. Crew resources with no line are
// appended in crew order, each with a fresh id and an empty perte.
Json lignesReconstruites(const Json& lignes, const std::vector<TempsEquipe>& temps,
                         const GenerateurId& nouvelId) {
  Json nouvelles = Json::array();
  std::vector<bool> placee(temps.size(), false);
  for (const Json& ligne : lignes) {
    const auto ressourceId = texteOptionnel(ligne, "ressourceId");
    const auto crew = std::find_if(temps.begin(), temps.end(), [&](const TempsEquipe& t) {
      return ressourceId && t.ressourceId == *ressourceId;
    });
    if (crew != temps.end()) {
      const auto rang = static_cast<std::size_t>(crew - temps.begin());
      if (!placee[rang]) {
        placee[rang] = true;
        Json copie = ligne;
        copie["quantite"] = crew->temps.texte();
        copie["equipe"] = true;
        nouvelles.push_back(std::move(copie));
      }
    } else if (!vraiChamp(ligne, "equipe")) {
      nouvelles.push_back(ligne);
    }
  }
  for (std::size_t rang = 0; rang < temps.size(); ++rang) {
    if (!placee[rang]) {
      nouvelles.push_back({{"id", nouvelId()},
                           {"ressourceId", temps[rang].ressourceId},
                           {"quantite", temps[rang].temps.texte()},
                           {"perte", ""},
                           {"equipe", true}});
    }
  }
  return nouvelles;
}

}  // namespace

// Gives the unit's hours in one crew day: heuresParJour for "h", which must be above 0 or it
// throws, and 1 for "j". Any other unit, recognised or not, gives none.
std::optional<Decimal> facteurTemps(std::string_view unite, std::string_view heuresParJour) {
  const auto* const reconnue = valeurs::trouverUnite(unite);
  if (reconnue != nullptr && reconnue->code == "h") {
    return strictementPositif(heuresParJour, "Heures par jour");
  }
  if (reconnue != nullptr && reconnue->code == "j") {
    return Decimal(1);
  }
  return std::nullopt;
}

Decimal tempsParUnite(std::string_view nombre, std::string_view unite, std::string_view rendement,
                      std::string_view heuresParJour) {
  const Decimal membres = strictementPositif(nombre, "Nombre");
  const Decimal parJour = strictementPositif(rendement, "Rendement");
  const auto facteur = facteurTemps(unite, heuresParJour);
  if (!facteur) {
    throw CalcError("Unité de temps attendue (h ou j) : " + std::string(unite));
  }
  // For example, nombre 2, unit h, heuresParJour 8 and rendement 4 give 2 × 8 / 4 = 4 hours per
  // unit of output.
  return membres * *facteur / parJour;
}

// The rendement is checked before the members, so an invalid rendement throws even when there are
// no members. An empty member list costs 0.
Decimal coutEquipeParUnite(std::span<const MembreCout> membres, std::string_view rendement) {
  const Decimal parJour = strictementPositif(rendement, "Rendement");
  Decimal total;
  for (const MembreCout& membre : membres) {
    total += strictementPositif(membre.nombre, "Nombre") * membre.coutParJour;
  }
  return total / parJour;
}

Json reconstruireLignesEquipe(const Json& etat, std::string_view ouvrageId,
                              std::string_view heuresParJour, const GenerateurId& nouvelId) {
  const Json& ouvrage = objetChamp(objetChamp(etat, "ouvrages"), ouvrageId);
  // objetChamp returns an empty object for a missing or non-object ouvrage, so an existing empty
  // ouvrage is also returned unchanged.
  if (ouvrage.empty()) {
    return etat;
  }
  const auto temps = tempsEquipe(ouvrage, objetChamp(etat, "ressources"), heuresParJour);
  Json nouvel = etat;
  nouvel["ouvrages"][std::string(ouvrageId)]["lignes"] =
      lignesReconstruites(tableauChamp(ouvrage, "lignes"), temps, nouvelId);
  return nouvel;
}

Json modifierOuvrageEtReconstruire(const Json& etat, std::string_view ouvrageId, const Json& champs,
                                   std::string_view heuresParJour, const GenerateurId& nouvelId) {
  // Every field in champs overwrites the ouvrage's field except "id". The lines are then rebuilt
  // from the modified state, so a new rendement or crew is reflected at once.
  if (objetChamp(objetChamp(etat, "ouvrages"), ouvrageId).empty() || !champs.is_object()) {
    return etat;
  }
  Json modifie = etat;
  Json& ouvrage = modifie["ouvrages"][std::string(ouvrageId)];
  for (const auto& [nom, valeur] : champs.items()) {
    if (nom != "id") {
      ouvrage[nom] = valeur;
    }
  }
  return reconstruireLignesEquipe(modifie, ouvrageId, heuresParJour, nouvelId);
}

}  // namespace korvane::prix
