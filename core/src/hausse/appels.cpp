// The price increase simulation at the core's door.
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/hausse/simulation.hpp"

namespace korvane::appel {
namespace {

// Returns the named field only when it is a JSON array; any other value throws EntreeInvalide with
// "liste attendue".
const Json& liste(const Json& entree, std::string_view nom) {
  const Json& valeur = champ(entree, nom);
  if (!valeur.is_array()) {
    throw EntreeInvalide(std::string(nom), "liste attendue");
  }
  return valeur;
}

// The project's take-off, null when it has none.
const Json& metreOuNul(const Json& projet) {
  // A function-local static, so the reference returned for a project without take-off stays valid
  // after the call; a default Json is null.
  static const Json nul;
  // A project that is not an object reads as having no take-off instead of being searched.
  const auto trouve = projet.is_object() ? projet.find("metre") : projet.end();
  return trouve == projet.end() ? nul : *trouve;
}

std::vector<hausse::Regle> regles(const Json& entree) {
  return hausse::lireRegles(liste(entree, "regles"));
}

Json appelRegleRessource(const Json& entree) {
  const Json& ressource = champ(entree, "ressource");
  const auto lues = regles(entree);
  // The resource's code, designation and nature are read by texteChamp and matched against all the
  // rules read from "regles".
  const auto pourcent = hausse::regleRessource(lues, prix::texteChamp(ressource, "code"),
                                               prix::texteChamp(ressource, "designation"),
                                               prix::texteChamp(ressource, "nature"));
  // The percentage when a rule applies, JSON null when regleRessource finds none.
  return pourcent ? Json(*pourcent) : Json(nullptr);
}

Json appelPrixAugmentes(const Json& entree) {
  const Json& ressources = champ(entree, "ressources");
  // The same resources feed both the increases computation and the prices it is applied to.
  return hausse::prixAugmentes(ressources, hausse::haussesRessources(ressources, regles(entree)));
}

Json appelSurcoutProjet(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  const auto surcout = hausse::surcoutProjet(
      contexte, hausse::haussesRessources(champ(entree, "ressources"), regles(entree)));
  // The extra cost goes out as canonical decimal text, so no digits are lost to a JSON double.
  return {{"surcout", surcout.surcout.texte()}, {"postesNonDetailles", surcout.postesNonDetailles}};
}

Json appelSimulerHausse(const Json& entree) {
  std::vector<hausse::ProjetSimule> projets;
  const Json& donnes = liste(entree, "projets");
  projets.reserve(donnes.size());
  for (const Json& projet : donnes) {
    // "affaire" and "prix" are read through champ, while the take-off may be absent.
    projets.push_back({champ(projet, "affaire"), metreOuNul(projet), champ(projet, "prix")});
  }
  Json lignes = Json::array();
  for (const auto& ligne : hausse::simulerHausse(projets, champ(entree, "ressources"),
                                                 champ(entree, "parametres"), regles(entree))) {
    lignes.push_back(hausse::versJson(ligne));
  }
  return lignes;
}

Json appelTotauxSimulation(const Json& entree) {
  return hausse::totauxSimulation(liste(entree, "lignes"));
}

// The calls this file answers, by name, handed out as a span by appelsHausse.
constexpr std::array appels{
    Appel{"prixAugmentes", appelPrixAugmentes},       Appel{"regleRessource", appelRegleRessource},
    Appel{"simulerHausse", appelSimulerHausse},       Appel{"surcoutProjet", appelSurcoutProjet},
    Appel{"totauxSimulation", appelTotauxSimulation},
};

}  // namespace

std::span<const Appel> appelsHausse() { return appels; }

}  // namespace korvane::appel
