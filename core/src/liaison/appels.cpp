// Designation similarity and linking proposals at the core's door.
#include <array>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/liaison/propositions.hpp"

namespace korvane::appel {
namespace {

// suggestionsOuvrage returns at most three ouvrages, each scoring at least 0.2.
constexpr std::size_t suggestionsMontrees = 3;
constexpr double seuilSuggestion = 0.2;

// A text field that may be absent or null (read as empty).
std::string texteFacultatif(const Json& objet, std::string_view nom) {
  // A value that is present but is neither null nor a string is rejected, not converted.
  const auto trouve = objet.find(nom);
  if (trouve == objet.end() || trouve->is_null()) {
    return {};
  }
  if (!trouve->is_string()) {
    throw EntreeInvalide(std::string(nom), "texte attendu");
  }
  return trouve->get<std::string>();
}

// id goes through texte, while code, designation and unit may be absent or null.
liaison::Libelle libelle(const Json& entree) {
  return {texte(entree, "id"), texteFacultatif(entree, "code"),
          texteFacultatif(entree, "designation"), texteFacultatif(entree, "unite")};
}

// A single non-object element rejects the whole list, reported under the list's name.
std::vector<liaison::Libelle> libelles(const Json& entree, std::string_view nom) {
  const Json& liste = champ(entree, nom);
  if (!liste.is_array()) {
    throw EntreeInvalide(std::string(nom), "liste attendue");
  }
  std::vector<liaison::Libelle> lus;
  lus.reserve(liste.size());
  for (const Json& element : liste) {
    if (!element.is_object()) {
      throw EntreeInvalide(std::string(nom), "objet attendu");
    }
    lus.push_back(libelle(element));
  }
  return lus;
}

// Candidate indices are positions in cibles; each one comes back as that target's id with its
// score.
Json candidats(const std::vector<liaison::Candidat>& trouves,
               const std::vector<liaison::Libelle>& cibles) {
  Json liste = Json::array();
  for (const liaison::Candidat& candidat : trouves) {
    liste.push_back({{"id", cibles[candidat.cible].id}, {"score", candidat.score}});
  }
  return liste;
}

// propositions is read position by position alongside postes, one per poste. propose becomes null
// when no target is proposed.
Json lignesPropositions(const std::vector<liaison::Libelle>& postes,
                        const std::vector<liaison::Libelle>& cibles,
                        const std::vector<liaison::Proposition>& propositions) {
  Json lignes = Json::array();
  for (std::size_t i = 0; i < postes.size(); ++i) {
    const liaison::Proposition& proposition = propositions[i];
    lignes.push_back(
        {{"posteId", postes[i].id},
         {"candidats", candidats(proposition.candidats, cibles)},
         {"propose", proposition.propose ? Json(cibles[*proposition.propose].id) : Json(nullptr)},
         {"sur", proposition.sur}});
  }
  return lignes;
}

Json appelPropositionsLiaison(const Json& entree) {
  const auto postes = libelles(entree, "postes");
  const auto ouvrages = libelles(entree, "ouvrages");
  // The postes are matched against the ouvrages given in the call.
  return lignesPropositions(postes, ouvrages, liaison::propositionsLiaison(postes, ouvrages));
}

Json appelPropositionsFichier(const Json& entree) {
  const auto postes = libelles(entree, "postes");
  const auto lignes = libelles(entree, "lignes");
  // Here the targets are the lines given in the call, matched with the code-aware file variant.
  return lignesPropositions(postes, lignes, liaison::propositionsFichier(postes, lignes));
}

Json appelSuggestionsOuvrage(const Json& entree) {
  const auto ouvrages = libelles(entree, "ouvrages");
  // Only designation and unit are read; id and code stay empty.
  const liaison::Libelle poste{"", "", texteFacultatif(entree, "designation"),
                               texteFacultatif(entree, "unite")};
  return candidats(
      liaison::suggestionsOuvrage(poste, ouvrages, suggestionsMontrees, seuilSuggestion), ouvrages);
}

// Call names mapped to their handlers; appelsLiaison hands this table out.
constexpr std::array appels{
    Appel{"propositionsFichier", appelPropositionsFichier},
    Appel{"propositionsLiaison", appelPropositionsLiaison},
    Appel{"suggestionsOuvrage", appelSuggestionsOuvrage},
};

}  // namespace

std::span<const Appel> appelsLiaison() { return appels; }

}  // namespace korvane::appel
