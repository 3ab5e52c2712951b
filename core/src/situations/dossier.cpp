/*
 * Reads a stored JSON claims record into typed structures: settings with text defaults, the list
 * of claims, and an optional revision formula. Each claim carries a per-item cumulative entry
 * (quantity or percent) and a set of index values. Amounts and rates stay as text here and are
 * parsed later. Index codes are keyed through cleIndice, so a formula term finds its index
 * regardless of case and surrounding spaces.
 */
#include "korvane/situations/dossier.hpp"

#include "korvane/valeurs/texte.hpp"

namespace korvane::situations {
namespace {

using prix::objetChamp;
using prix::present;
using prix::tableauChamp;
using prix::texteChamp;

std::string texteOuDefaut(const Json& objet, std::string_view nom, std::string defaut) {
  // The default applies only when present reports the field absent; a present field is read
  // through texteChamp.
  return present(objet, nom) ? texteChamp(objet, nom) : std::move(defaut);
}

long long numero(const Json& situation) {
  // A non-object claim, or a missing or non-integer "numero", gives 0.
  const Json& valeur = situation.is_object() ? situation.value("numero", Json()) : Json();
  return valeur.is_number_integer() ? valeur.get<long long>() : 0;
}

}  // namespace

std::string cleIndice(std::string_view code) {
  return valeurs::minuscules(valeurs::rognerTexte(code));
}

Situation lireSituation(const Json& stockee) {
  Situation situation{texteChamp(stockee, "id"),
                      numero(stockee),
                      {},
                      texteChamp(stockee, "coefficientRevision"),
                      {}};
  for (const auto& [posteId, cumul] : objetChamp(stockee, "cumuls").items()) {
    situation.cumuls.emplace(
        posteId,
        Cumul{texteChamp(cumul, "mode") == "pourcent" ? ModeCumul::pourcent : ModeCumul::quantite,
              texteChamp(cumul, "valeur")});
  }
  for (const auto& [code, valeur] : objetChamp(stockee, "indices").items()) {
    situation.indices.emplace(cleIndice(code),
                              valeur.is_string() ? valeur.get<std::string>() : valeur.dump());
  }
  return situation;
}

std::optional<FormuleRevision> lireFormule(const Json& stockee) {
  if (!stockee.is_object()) {
    return std::nullopt;
  }
  FormuleRevision formule{texteChamp(stockee, "fixe"), {}};
  for (const Json& terme : tableauChamp(stockee, "termes")) {
    formule.termes.push_back(
        {texteChamp(terme, "code"), texteChamp(terme, "coefficient"), texteChamp(terme, "base")});
  }
  return formule;
}

DossierSituations lireDossierSituations(const Json& stocke) {
  DossierSituations dossier;
  const Json& reglages = objetChamp(stocke, "reglages");
  dossier.reglages = {texteOuDefaut(reglages, "avance", "0"),
                      texteOuDefaut(reglages, "tauxRemboursement", "0"),
                      texteOuDefaut(reglages, "tauxRetenue", "5")};
  for (const Json& situation : tableauChamp(stocke, "situations")) {
    dossier.situations.push_back(lireSituation(situation));
  }
  // The formula stays empty when the key is absent; a present value that is not an object also
  // yields no formula through lireFormule.
  if (stocke.is_object() && stocke.contains("formule")) {
    dossier.formule = lireFormule(stocke["formule"]);
  }
  return dossier;
}

}  // namespace korvane::situations
