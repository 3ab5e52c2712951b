/*
 * Reads the resource state JSON into EtatRessources and answers price lookups from it. The state
 * holds resources, price libraries, the library order, works, library assignments per project and
 * price overrides per project. A project's price comes from its override first, then from its
 * library. That library is the assigned one, or the first in order when the project has no
 * assignment entry. meilleurPrixAilleurs looks across other libraries in the same currency for the
 * most recently updated price. The returned functions capture etat by reference, so etat must
 * outlive them.
 */
#include "korvane/prix/ressources.hpp"

#include "korvane/prix/horodatage.hpp"

namespace korvane::prix {
namespace {

// Whether timestamp a is strictly later than b; texts that do not read compare as texts.
bool plusRecent(std::string_view a, std::string_view b) {
  const auto instantA = instantIso(a);
  const auto instantB = instantIso(b);
  return instantA && instantB ? *instantA > *instantB : a > b;
}

}  // namespace

std::vector<LigneComposition> lireLignesComposition(const Json& lignes) {
  std::vector<LigneComposition> resultat;
  // A value that is not an array gives an empty list instead of failing.
  if (!lignes.is_array()) {
    return resultat;
  }
  resultat.reserve(lignes.size());
  for (const Json& ligne : lignes) {
    resultat.push_back({texteChamp(ligne, "id"), texteOptionnel(ligne, "ressourceId"),
                        texteChamp(ligne, "quantite"), texteChamp(ligne, "perte")});
  }
  return resultat;
}

Ressource lireRessource(const Json& stockee) {
  return {texteChamp(stockee, "unite"), lireNature(texteChamp(stockee, "nature"))};
}

PrixBibliotheque lirePrixBibliotheque(const Json& stocke) {
  // A price with no recorded source is marked "saisie".
  return {texteChamp(stocke, "valeur"), texteChamp(stocke, "majLe"),
          texteOptionnel(stocke, "source").value_or("saisie")};
}

Bibliotheque lireBibliotheque(const std::string& id, const Json& stockee) {
  Bibliotheque bibliotheque{
      id,
      texteChamp(stockee, "nom"),
      texteChamp(stockee, "zone"),
      texteChamp(stockee, "devise"),
      texteChamp(stockee, "periode"),
      texteOptionnel(objetChamp(stockee, "origine"), "type").value_or("entreprise"),
      {}};
  for (const auto& [ressourceId, prix] : objetChamp(stockee, "prix").items()) {
    bibliotheque.prix.emplace(ressourceId, lirePrixBibliotheque(prix));
  }
  return bibliotheque;
}

Ouvrage lireOuvrage(const std::string& id, const Json& stocke) {
  return {id, lireLignesComposition(tableauChamp(stocke, "lignes"))};
}

std::vector<std::string> lireOrdreBibliotheques(const Json& etat) {
  std::vector<std::string> ordre;
  for (const Json& id : tableauChamp(etat, "ordreBibliotheques")) {
    // Entries that are not strings are dropped, and the order of the rest is kept.
    if (id.is_string()) {
      ordre.push_back(id.get<std::string>());
    }
  }
  return ordre;
}

std::map<std::string, std::optional<std::string>, std::less<>> lireAffectations(const Json& etat) {
  std::map<std::string, std::optional<std::string>, std::less<>> affectations;
  for (const auto& [projet, bibliotheque] : objetChamp(etat, "affectations").items()) {
    // A non-string value such as null is stored as an empty optional. This is an explicit "no
    // library" entry, which is different from a project that has no key.
    affectations.emplace(projet, bibliotheque.is_string()
                                     ? std::optional(bibliotheque.get<std::string>())
                                     : std::nullopt);
  }
  return affectations;
}

std::unordered_map<std::string, std::string> lireSurchargesProjet(const Json& prix) {
  std::unordered_map<std::string, std::string> surcharges;
  for (const auto& [ressourceId, valeur] : prix.items()) {
    // Values that are not strings keep their JSON text through dump, as in lireBeneficeLots.
    surcharges.emplace(ressourceId, valeur.is_string() ? valeur.get<std::string>() : valeur.dump());
  }
  return surcharges;
}

EtatRessources lireEtatRessources(const Json& etat) {
  EtatRessources lu;
  for (const auto& [id, ressource] : objetChamp(etat, "ressources").items()) {
    lu.ressources.emplace(id, lireRessource(ressource));
  }
  for (const auto& [id, bibliotheque] : objetChamp(etat, "bibliotheques").items()) {
    lu.bibliotheques.emplace(id, lireBibliotheque(id, bibliotheque));
  }
  lu.ordreBibliotheques = lireOrdreBibliotheques(etat);
  for (const auto& [id, ouvrage] : objetChamp(etat, "ouvrages").items()) {
    lu.ouvrages.emplace(id, lireOuvrage(id, ouvrage));
  }
  lu.affectations = lireAffectations(etat);
  for (const auto& [projet, prix] : objetChamp(etat, "surcharges").items()) {
    lu.surcharges.emplace(projet, lireSurchargesProjet(prix));
  }
  return lu;
}

const Bibliotheque* bibliothequeDuProjet(const EtatRessources& etat, std::string_view projetId) {
  // An assignment entry wins even when it is empty, so a project assigned to null gets nullptr
  // rather than the first library. Only a project with no entry falls back to the front of
  // ordreBibliotheques. An id with no matching library also gives nullptr.
  const auto affectation = etat.affectations.find(projetId);
  std::optional<std::string> id;
  if (affectation != etat.affectations.end()) {
    id = affectation->second;
  } else if (!etat.ordreBibliotheques.empty()) {
    id = etat.ordreBibliotheques.front();
  }
  if (!id) {
    return nullptr;
  }
  const auto trouvee = etat.bibliotheques.find(*id);
  return trouvee == etat.bibliotheques.end() ? nullptr : &trouvee->second;
}

std::optional<PrixResolu> prixPourProjet(const EtatRessources& etat, std::string_view projetId,
                                         std::string_view ressourceId) {
  const std::string id(ressourceId);
  const auto surcharges = etat.surcharges.find(projetId);
  // An override is returned before any library lookup, with no library or entry attached.
  if (surcharges != etat.surcharges.end()) {
    const auto prix = surcharges->second.find(id);
    if (prix != surcharges->second.end()) {
      return PrixResolu{prix->second, GenrePrix::surcharge};
    }
  }
  const Bibliotheque* bibliotheque = bibliothequeDuProjet(etat, projetId);
  if (bibliotheque == nullptr) {
    return std::nullopt;
  }
  const auto entree = bibliotheque->prix.find(id);
  if (entree == bibliotheque->prix.end()) {
    return std::nullopt;
  }
  // The pointers refer to elements inside etat.bibliotheques. They stay valid only while etat is
  // not changed.
  return PrixResolu{entree->second.valeur, GenrePrix::bibliotheque, bibliotheque, &entree->second};
}

std::optional<PrixAilleurs> meilleurPrixAilleurs(const EtatRessources& etat,
                                                 std::string_view ressourceId,
                                                 std::string_view devise,
                                                 std::string_view bibliothequeExclue) {
  std::optional<PrixAilleurs> meilleur;
  // Only libraries named in ordreBibliotheques are searched. Libraries present in the map but not
  // in the order are never considered.
  for (const std::string& id : etat.ordreBibliotheques) {
    const auto bibliotheque = etat.bibliotheques.find(id);
    if (id == bibliothequeExclue || bibliotheque == etat.bibliotheques.end() ||
        bibliotheque->second.devise != devise) {
      continue;
    }
    const auto entree = bibliotheque->second.prix.find(std::string(ressourceId));
    if (entree == bibliotheque->second.prix.end()) {
      continue;
    }
    // The first match is taken, and it is replaced only by a strictly later majLe. On a tie, the
    // library that comes earlier in order keeps the result.
    if (!meilleur || plusRecent(entree->second.majLe, meilleur->majLe)) {
      meilleur =
          PrixAilleurs{entree->second.valeur, id, entree->second.majLe, entree->second.source};
    }
  }
  return meilleur;
}

FonctionPrix fonctionPrixProjet(const EtatRessources& etat, std::string_view projetId) {
  // The project id is copied into the lambda, because the view passed in may not outlive it. etat
  // is held by reference only.
  return [&etat, projet = std::string(projetId)](
             std::string_view ressourceId) -> std::optional<std::string> {
    auto prix = prixPourProjet(etat, projet, ressourceId);
    return prix ? std::optional(std::move(prix->valeur)) : std::nullopt;
  };
}

FonctionNature fonctionNature(const EtatRessources& etat) {
  return [&etat](std::string_view ressourceId) -> std::optional<Nature> {
    const auto ressource = etat.ressources.find(std::string(ressourceId));
    // An unknown resource id gives an empty optional.
    return ressource == etat.ressources.end() ? std::nullopt : ressource->second.nature;
  };
}

}  // namespace korvane::prix
