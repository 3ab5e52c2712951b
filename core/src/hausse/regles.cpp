/*
 * Reads increase rules, matches them against resources by their code and designation text, and
 * applies the resulting percentages to price texts. lireRegles builds the rule list.
 * haussesRessources turns it into a map from resource id to the percentage text and its fraction,
 * and augmenter and prixAugmentes read that map. Rule order matters, because the first matching
 * rule decides a resource's percentage. A percentage that does not read as a number is still
 * stored, but with no fraction, so prices under it stay unchanged.
 */
#include "korvane/hausse/regles.hpp"

#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"

namespace korvane::hausse {
namespace {

using prix::objetChamp;
using prix::texteChamp;

// Increases each price of a {ressourceId: price} map in place; `valeur` reaches the price text.
template <typename Valeur>
void augmenterPrix(Json& prix, const HaussesRessources& hausses, Valeur valeur) {
  // Anything other than a {ressourceId: price} object is left untouched.
  if (!prix.is_object()) {
    return;
  }
  for (const auto& [ressourceId, entree] : prix.items()) {
    // The lambda chooses which JSON node holds the price text; when it returns null, or the node
    // is not a string, the price is skipped.
    Json* texte = valeur(entree);
    if (texte != nullptr && texte->is_string()) {
      *texte = augmenter(texte->get<std::string>(), hausses, ressourceId);
    }
  }
}

}  // namespace

// Input that is not an array yields no rules. A rule whose percentage is blank once trimmed is
// dropped, so it can never match.
std::vector<Regle> lireRegles(const Json& regles) {
  std::vector<Regle> lues;
  if (!regles.is_array()) {
    return lues;
  }
  for (const Json& regle : regles) {
    std::string pourcent = texteChamp(regle, "pourcent");
    if (valeurs::rognerTexte(pourcent).empty()) {
      continue;
    }
    // The word is folded here, once, so regleRessource can compare it directly with the folded
    // resource text.
    lues.push_back({texteChamp(regle, "nature"), valeurs::replierTexte(texteChamp(regle, "mot")),
                    std::move(pourcent)});
  }
  return lues;
}

std::optional<std::string> regleRessource(std::span<const Regle> regles, std::string_view code,
                                          std::string_view designation, std::string_view nature) {
  // Code and designation are joined by a space, so a rule word can be found in either of them or
  // across the two.
  std::string texte(code);
  texte += ' ';
  texte += designation;
  const std::string replie = valeurs::replierTexte(texte);
  for (const Regle& regle : regles) {
    // "toutes" matches every nature. An empty folded word matches any text, since find("") returns
    // 0. The first rule that passes wins, so earlier rules take priority.
    if ((regle.nature == "toutes" || regle.nature == nature) &&
        replie.find(regle.motReplie) != std::string::npos) {
      return regle.pourcent;
    }
  }
  return std::nullopt;
}

HaussesRessources haussesRessources(const Json& etatRessources, std::span<const Regle> regles) {
  HaussesRessources hausses;
  // Without rules, every resource is skipped at once and the map stays empty.
  if (regles.empty()) {
    return hausses;
  }
  for (const auto& [id, ressource] : objetChamp(etatRessources, "ressources").items()) {
    auto pourcent =
        regleRessource(regles, texteChamp(ressource, "code"), texteChamp(ressource, "designation"),
                       texteChamp(ressource, "nature"));
    if (pourcent) {
      // A percentage of "5" gives a fraction of 5 / 100 = 0.05. Text that does not read as a
      // number keeps its entry, with no fraction.
      const auto valeur = valeurs::lireNombreOuRien(*pourcent);
      hausses.emplace(id, Hausse{std::move(*pourcent),
                                 valeur ? std::optional(*valeur / Decimal(100)) : std::nullopt});
    }
  }
  return hausses;
}

std::string augmenter(const std::string& valeur, const HaussesRessources& hausses,
                      std::string_view ressourceId) {
  const auto hausse = hausses.find(std::string(ressourceId));
  // A resource with no entry, no fraction or a zero fraction returns the exact input text, so its
  // formatting is kept.
  if (hausse == hausses.end() || !hausse->second.fraction || hausse->second.fraction->estZero()) {
    return valeur;
  }
  const auto lue = valeurs::lireNombreOuRien(valeur);
  // With a price of 200 and a fraction of 0.05, the result is 200 × 1.05 = 210, written through
  // Decimal::texte. Price text that does not read as a number is returned as it is.
  return lue ? (*lue * (Decimal(1) + *hausse->second.fraction)).texte() : valeur;
}

Json prixAugmentes(const Json& etatRessources, const HaussesRessources& hausses) {
  // The state is copied, so the caller's resources stay unchanged and the increased copy is
  // returned.
  Json etat = etatRessources;
  if (!etat.is_object()) {
    return etat;
  }
  if (auto bibliotheques = etat.find("bibliotheques");
      bibliotheques != etat.end() && bibliotheques->is_object()) {
    for (auto& bibliotheque : *bibliotheques) {
      if (bibliotheque.is_object() && bibliotheque.contains("prix")) {
        // Library prices are objects that hold their text under "valeur"; entries without it are
        // skipped.
        augmenterPrix(bibliotheque["prix"], hausses, [](Json& entree) -> Json* {
          return entree.is_object() && entree.contains("valeur") ? &entree["valeur"] : nullptr;
        });
      }
    }
  }
  if (auto surcharges = etat.find("surcharges");
      surcharges != etat.end() && surcharges->is_object()) {
    for (auto& prix : *surcharges) {
      // Overrides map each resource id straight to its price text, so the entry itself is the node
      // to increase.
      augmenterPrix(prix, hausses, [](Json& entree) { return &entree; });
    }
  }
  return etat;
}

}  // namespace korvane::hausse
