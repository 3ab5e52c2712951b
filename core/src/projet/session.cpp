#include "korvane/projet/session.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/dqe/resume.hpp"
#include "korvane/dqe/verifications.hpp"
#include "korvane/metre/arbre.hpp"
#include "korvane/metre/quantites.hpp"
#include "korvane/prix/fonction_prix.hpp"
#include "korvane/prix/totaux.hpp"
#include "korvane/projet/calcul.hpp"
#include "korvane/projet/parcours.hpp"
#include "korvane/valeurs/devises.hpp"

namespace korvane::projet {
namespace {

using prix::ContexteProjet;
using prix::TypeElement;
using Lignes = std::vector<prix::LigneComposition>;
using Noms = std::set<std::string, std::less<>>;

// What an item shows: its quantity and its calculation.
struct Figures {
  std::optional<metre::ResultatPoste> quantite;
  std::optional<prix::CalculPoste> calcul;

  friend bool operator==(const Figures&, const Figures&) = default;
};

Figures figuresDe(const ContexteProjet& contexte, std::size_t element) {
  const auto* quantite = contexte.quantite(element);
  return {quantite != nullptr ? std::optional(*quantite) : std::nullopt, contexte.calculs[element]};
}

std::unordered_map<std::string, Figures> figuresParId(const ContexteProjet* contexte) {
  std::unordered_map<std::string, Figures> figures;
  if (contexte == nullptr) {
    return figures;
  }
  for (std::size_t i = 0; i < contexte->structure.elements.size(); ++i) {
    if (contexte->calcul(i) != nullptr) {
      figures.emplace(contexte->structure.elements[i].id, figuresDe(*contexte, i));
    }
  }
  return figures;
}

// The value under a key of an object, or null (also when `objet` is not an object).
const Json* membre(const Json& objet, const std::string& cle) {
  if (!objet.is_object()) {
    return nullptr;
  }
  const auto trouve = objet.find(cle);
  return trouve == objet.end() ? nullptr : &*trouve;
}

// Whether the patch reaches what only a whole reading handles: the project record, the date-time,
// or one of the records replaced by a value that is not an object (or that was not one).
bool demandeTout(const Json& patch, const Json& document) {
  const auto membres = patch.items();
  return std::any_of(membres.begin(), membres.end(), [&](const auto& champ) {
    const std::string& cle = champ.key();
    if (cle == "affaire" || cle == "maintenant") {
      return true;
    }
    if (cle != "metre" && cle != "prix" && cle != "ressources" && cle != "parametres") {
      return false;
    }
    const Json* actuel = membre(document, cle);
    return !champ.value().is_object() || actuel == nullptr || !actuel->is_object();
  });
}

// A table of entries read again for the keys a patch names, each from the record's object, or
// removed when the object no longer holds it.
template <class Table, class Lecteur>
void relireEntrees(Table& table, const Json& patch, const Json& objet, Lecteur lire) {
  for (const auto& [id, valeur] : patch.items()) {
    if (const Json* lu = membre(objet, id)) {
      table.insert_or_assign(id, lire(id, *lu));
    } else {
      table.erase(id);
    }
  }
}

// A whole table read from the record's object.
template <class Table, class Lecteur>
Table lireEntrees(const Json& objet, Lecteur lire) {
  Table table;
  for (const auto& [id, valeur] : objet.items()) {
    table.emplace(id, lire(id, valeur));
  }
  return table;
}

// The keys whose value differs between two tables, or that only one holds.
template <class Table>
void clesChangees(const Table& avant, const Table& apres, Noms& changees) {
  for (const auto& [cle, valeur] : apres) {
    const auto trouve = avant.find(cle);
    if (trouve == avant.end() || !(trouve->second == valeur)) {
      changees.insert(cle);
    }
  }
  for (const auto& [cle, valeur] : avant) {
    if (!apres.contains(cle)) {
      changees.insert(cle);
    }
  }
}

// The fields of a record read again, its place in the tree kept.
void remplacerChamps(prix::ElementMetre& element, prix::ElementMetre lu) {
  lu.parent = element.parent;
  lu.profondeur = element.profondeur;
  lu.enfants = std::move(element.enfants);
  element = std::move(lu);
}

// The members of `apres` that `avant` does not hold alike, and null for those it alone holds.
Json changements(const Json& avant, const Json& apres) {
  Json changes = Json::object();
  for (const auto& [cle, valeur] : apres.items()) {
    const Json* ancienne = membre(avant, cle);
    if (ancienne == nullptr || *ancienne != valeur) {
      changes[cle] = valeur;
    }
  }
  for (const auto& [cle, valeur] : avant.items()) {
    if (!apres.contains(cle)) {
      changes[cle] = nullptr;
    }
  }
  return changes;
}

constexpr std::array<std::string_view, 3> nomsGenres{"lot", "poste", "ligne"};

}  // namespace

// What an edit reaches, gathered while its records are read again.
struct SessionProjet::Portee {
  bool tout = false;
  bool tousLesCalculs = false;
  bool tousLesPrix = false;            // the price function itself changed
  std::vector<std::size_t> quantites;  // items (element indexes)
  std::vector<std::size_t> calculs;    // items (element indexes)
  Noms lots;                           // whose profit changed
  Noms ressources;                     // whose price changed
  Noms ouvrages;                       // whose lines changed
  // The figures by id before the edit, when the items' places may have changed.
  std::optional<std::unordered_map<std::string, Figures>> avantParId;
};

SessionProjet::SessionProjet(Json entree) : document_(std::move(entree)) {
  if (!document_.is_object()) {
    throw appel::EntreeInvalide("", "l'entrée doit être un objet JSON");
  }
  try {
    Portee portee;
    lireTout(portee);
    aJour_ = true;
    parPoste_ = dqe::groupement(dqe::pointsAVerifier(*contexte_), 0)["parPoste"];
  } catch (const appel::EntreeInvalide&) {
    // The input's figures wait for a patch that mends it.
  }
}

SessionProjet::~SessionProjet() = default;

void SessionProjet::mettreAJour() {
  if (!aJour_) {
    Portee portee;
    lireTout(portee);
    aJour_ = true;
  }
}

const ContexteProjet& SessionProjet::contexte() {
  mettreAJour();
  return *contexte_;
}

Json SessionProjet::figures() {
  mettreAJour();
  return reponse(postesJson(*contexte_), AvecDocument::oui);
}

Json SessionProjet::appliquer(const Json& patch) {
  Portee portee;
  portee.tout = !aJour_ || !patch.is_object() || demandeTout(patch, document_);
  document_.merge_patch(patch);
  aJour_ = false;
  if (portee.tout) {
    lireTout(portee);
  } else {
    // The take-off first: only its reading can fail, and it fails before anything is changed.
    lireMetre(patch, portee);
    lirePrix(patch, portee);
    lireRessources(patch, portee);
    lireParametres(patch, portee);
  }
  Json postes = recalculer(portee);
  aJour_ = true;
  return reponse(std::move(postes), AvecDocument::non);
}

void SessionProjet::lireTout(Portee& portee) {
  const EntreeCalcul lue = lireEntreeCalcul(document_);
  const std::int64_t instant = instantMaintenant(lue.maintenant);
  auto contexte = std::make_unique<ContexteProjet>(lue.entrees);
  portee.avantParId = figuresParId(contexte_.get());
  contexte_ = std::move(contexte);
  deviseProjet_ = lue.entrees.deviseProjet;
  statut_ = lue.entrees.statut;
  instant_ = instant;
  placer();
}

void SessionProjet::lireMetre(const Json& patch, Portee& portee) {
  const Json* patchMetre = membre(patch, "metre");
  if (patchMetre == nullptr) {
    return;
  }
  ContexteProjet& contexte = *contexte_;
  const Json& metre = document_["metre"];
  const Json* noeuds = membre(metre, "noeuds");
  const Json* patchNoeuds = membre(*patchMetre, "noeuds");
  bool arbre = patchMetre->contains("enfants") || noeuds == nullptr || !noeuds->is_object() ||
               (patchNoeuds != nullptr && !patchNoeuds->is_object()) ||
               noeuds->size() > metre::noeudsMaxArbre;

  // The records read again, kept aside until every one of them has read.
  struct LigneLue {
    Place place;
    metre::ChampsLigne champs;
  };
  struct ElementLu {
    Place place;
    prix::ElementMetre element;
    metre::PosteMetre poste;
  };
  std::vector<LigneLue> lignes;
  std::vector<ElementLu> elements;
  if (!arbre && patchNoeuds != nullptr) {
    static const Json sansLignes = Json::array();
    try {
      for (const auto& [id, valeur] : patchNoeuds->items()) {
        const auto place = places_.find(id);
        if (place == places_.end()) {
          continue;  // not in the tree: ignored as calculProjet ignores it
        }
        const Json* noeud = membre(*noeuds, id);
        const Json* type = noeud != nullptr ? membre(*noeud, "type") : nullptr;
        const Genre genre = place->second.genre;
        if (type == nullptr || !type->is_string() ||
            type->get_ref<const std::string&>() != nomsGenres.at(static_cast<std::size_t>(genre))) {
          arbre = true;  // gone, or another kind of record: the tree changes
          break;
        }
        const std::string chemin = "noeuds." + id;
        if (genre == Genre::ligne) {
          lignes.push_back({place->second, metre::lireChampsLigne(*noeud, chemin)});
        } else if (genre == Genre::poste) {
          elements.push_back({place->second, prix::lireElementMetre(id, *noeud, TypeElement::poste),
                              metre::lirePosteMetre(*noeud, sansLignes, chemin)});
        } else {
          elements.push_back(
              {place->second, prix::lireElementMetre(id, *noeud, TypeElement::lot), {}});
        }
      }
    } catch (const appel::EntreeInvalide&) {
      arbre = true;  // the whole reading names the first fault in tree order
    }
  }

  if (arbre) {
    metre::ArbreMetre lu = metre::lireArbreMetre(metre);
    prix::StructureMetre structure = prix::lireStructureMetre(metre);
    portee.avantParId = figuresParId(&contexte);
    contexte.arbre = std::move(lu);
    contexte.quantites = metre::quantitesMetre(contexte.arbre);
    contexte.structure = std::move(structure);
    contexte.rangMetre = prix::rangsMetre(contexte.structure, contexte.arbre);
    contexte.calculs.assign(contexte.structure.elements.size(), std::nullopt);
    portee.tousLesCalculs = true;
    placer();
    return;
  }
  for (LigneLue& ligne : lignes) {
    const std::size_t rang = *contexte.rangMetre[ligne.place.element];
    contexte.arbre.postes[rang].lignes[ligne.place.ligne].champs = std::move(ligne.champs);
    portee.quantites.push_back(ligne.place.element);
  }
  for (ElementLu& lu : elements) {
    const std::size_t i = lu.place.element;
    remplacerChamps(contexte.structure.elements[i], std::move(lu.element));
    if (lu.place.genre == Genre::poste) {
      metre::PosteMetre& poste = contexte.arbre.postes[*contexte.rangMetre[i]];
      lu.poste.id = std::move(poste.id);
      lu.poste.lignes = std::move(poste.lignes);
      poste = std::move(lu.poste);
      portee.quantites.push_back(i);
    }
  }
}

void SessionProjet::lirePrix(const Json& patch, Portee& portee) {
  const Json* patchPrix = membre(patch, "prix");
  if (patchPrix == nullptr) {
    return;
  }
  ContexteProjet& contexte = *contexte_;
  prix::PrixProjet& lu = contexte.prix;
  const Json& stocke = document_["prix"];
  for (const auto& [cle, valeur] : patchPrix->items()) {
    if (cle == "k") {
      lu.k = prix::objetChamp(stocke, "k");
      portee.tousLesCalculs = true;
    } else if (cle == "beneficeLots") {
      auto benefices = prix::lireBeneficeLots(prix::objetChamp(stocke, "beneficeLots"));
      clesChangees(lu.beneficeLots, benefices, portee.lots);
      lu.beneficeLots = std::move(benefices);
    } else if (cle == "postes" && valeur.is_object()) {
      for (const auto& [id, poste] : valeur.items()) {
        // The costing of an item's own lines is kept by their address, which the new record
        // reuses.
        const auto ancien = lu.postes.find(id);
        if (ancien != lu.postes.end() && ancien->second.composition) {
          contexte.couts.oublier(*ancien->second.composition);
        }
        if (const auto element = contexte.structure.index.find(id);
            element != contexte.structure.index.end()) {
          portee.calculs.push_back(element->second);
        }
      }
      relireEntrees(
          lu.postes, valeur, prix::objetChamp(stocke, "postes"),
          [](const std::string&, const Json& poste) { return prix::lirePrixPoste(poste); });
    } else if (cle == "postes") {
      contexte.couts.vider();
      lu.postes = prix::lirePrixPostes(stocke);
      portee.tousLesCalculs = true;
    } else if (cle == "moyens") {
      lu.moyens = prix::tableauChamp(stocke, "moyens");
    } else if (cle == "majorationMateriaux") {
      lu.majorationMateriaux = prix::textePresent(stocke, "majorationMateriaux");
      portee.tousLesPrix = true;
    } else if (cle == "tva") {
      lu.tva = prix::textePresent(stocke, "tva");
    } else if (cle == "gel") {
      lu.gel = prix::lireGelProjet(stocke);
      portee.tousLesCalculs = true;
    }
  }
}

void SessionProjet::lireRessources(const Json& patch, Portee& portee) {
  const Json* patchEtat = membre(patch, "ressources");
  if (patchEtat == nullptr) {
    return;
  }
  ContexteProjet& contexte = *contexte_;
  prix::EtatRessources& etat = contexte.etat;
  const Json& stocke = document_["ressources"];
  const auto lireRessource = [](const std::string&, const Json& ressource) {
    return prix::lireRessource(ressource);
  };
  for (const auto& [cle, valeur] : patchEtat->items()) {
    const Json& objet = prix::objetChamp(stocke, cle);
    if (cle == "ressources" && valeur.is_object()) {
      relireEntrees(etat.ressources, valeur, objet, lireRessource);
      for (const auto& [id, ressource] : valeur.items()) {
        portee.ressources.insert(id);  // its nature decides its mark-up
      }
    } else if (cle == "ressources") {
      etat.ressources = lireEntrees<decltype(etat.ressources)>(objet, lireRessource);
      portee.tousLesPrix = true;
    } else if (cle == "bibliotheques" && valeur.is_object()) {
      for (const auto& [id, bibliotheque] : valeur.items()) {
        const Json* prixPatch = membre(bibliotheque, "prix");
        const auto existante = etat.bibliotheques.find(id);
        const Json* stockee = membre(objet, id);
        if (existante != etat.bibliotheques.end() && stockee != nullptr &&
            bibliotheque.size() == 1 && prixPatch != nullptr && prixPatch->is_object()) {
          // Only prices: the entries named are read again.
          relireEntrees(existante->second.prix, *prixPatch, prix::objetChamp(*stockee, "prix"),
                        [](const std::string&, const Json& entree) {
                          return prix::lirePrixBibliotheque(entree);
                        });
          if (contexte.bibliotheque == &existante->second) {
            for (const auto& [ressource, entree] : prixPatch->items()) {
              portee.ressources.insert(ressource);
            }
          }
        } else {
          relireEntrees(etat.bibliotheques, Json{{id, nullptr}}, objet, prix::lireBibliotheque);
          portee.tousLesPrix = true;
        }
      }
    } else if (cle == "bibliotheques") {
      etat.bibliotheques = lireEntrees<decltype(etat.bibliotheques)>(objet, prix::lireBibliotheque);
      portee.tousLesPrix = true;
    } else if (cle == "ouvrages" && valeur.is_object()) {
      for (const auto& [id, ouvrage] : valeur.items()) {
        if (const auto ancien = etat.ouvrages.find(id); ancien != etat.ouvrages.end()) {
          contexte.couts.oublier(ancien->second.lignes);
        }
        portee.ouvrages.insert(id);
      }
      relireEntrees(etat.ouvrages, valeur, objet, prix::lireOuvrage);
    } else if (cle == "ouvrages") {
      contexte.couts.vider();
      etat.ouvrages = lireEntrees<decltype(etat.ouvrages)>(objet, prix::lireOuvrage);
      portee.tousLesCalculs = true;
    } else if (cle == "surcharges") {
      // A project's overrides are few: read again whole, the prices that moved found by comparing.
      auto surcharges = lireEntrees<decltype(etat.surcharges)>(
          objet,
          [](const std::string&, const Json& prix) { return prix::lireSurchargesProjet(prix); });
      static const std::unordered_map<std::string, std::string> aucune;
      const auto avant = etat.surcharges.find(contexte.projetId);
      const auto apres = surcharges.find(contexte.projetId);
      clesChangees(avant != etat.surcharges.end() ? avant->second : aucune,
                   apres != surcharges.end() ? apres->second : aucune, portee.ressources);
      etat.surcharges = std::move(surcharges);
    } else if (cle == "ordreBibliotheques") {
      etat.ordreBibliotheques = prix::lireOrdreBibliotheques(stocke);
    } else if (cle == "affectations") {
      etat.affectations = prix::lireAffectations(stocke);
    }
  }
  // Another library for the project (assignment, order, a library read again): every price.
  const prix::Bibliotheque* bibliotheque = prix::bibliothequeDuProjet(etat, contexte.projetId);
  if (bibliotheque != contexte.bibliotheque) {
    portee.tousLesPrix = true;
  }
  contexte.bibliotheque = bibliotheque;
}

void SessionProjet::lireParametres(const Json& patch, Portee& portee) {
  if (membre(patch, "parametres") == nullptr) {
    return;
  }
  ContexteProjet& contexte = *contexte_;
  prix::ParametresEntreprise lus = prix::lireParametres(document_["parametres"]);
  if (lus.k != contexte.parametres.k || lus.arrondi != contexte.parametres.arrondi) {
    portee.tousLesCalculs = true;
  }
  if (lus.majorationMateriaux != contexte.parametres.majorationMateriaux ||
      lus.chargesSociales != contexte.parametres.chargesSociales) {
    portee.tousLesPrix = true;
  }
  contexte.parametres = std::move(lus);
}

Json SessionProjet::recalculer(Portee& portee) {
  ContexteProjet& contexte = *contexte_;
  const auto& elements = contexte.structure.elements;
  const auto pourChaquePoste = [&](auto&& faire) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].type == TypeElement::poste) {
        faire(i);
      }
    }
  };
  if (!portee.tout) {
    contexte.devise =
        prix::deviseDuProjet(contexte.bibliotheque, deviseProjet_, contexte.parametres);
    contexte.decimales = valeurs::decimalesDevise(contexte.devise);
    if (portee.tousLesPrix || !portee.ressources.empty()) {
      // A new function: the one kept remembers every price it resolved.
      contexte.prixMajore = prix::fonctionPrixMajoree(contexte.etat, contexte.projetId,
                                                      contexte.prix, contexte.parametres);
    }
    if (portee.tousLesPrix) {
      contexte.couts.vider();
      portee.tousLesCalculs = true;
    } else if (!portee.ressources.empty()) {
      // Every composition holding a resource whose price moved, an item's own or an assembly's.
      std::unordered_set<const Lignes*> touchees;
      const auto examiner = [&](const Lignes& lignes) {
        if (std::any_of(lignes.begin(), lignes.end(), [&](const prix::LigneComposition& ligne) {
              return ligne.ressourceId && portee.ressources.contains(*ligne.ressourceId);
            })) {
          contexte.couts.oublier(lignes);
          touchees.insert(&lignes);
        }
      };
      for (const auto& [id, poste] : contexte.prix.postes) {
        if (poste.composition) {
          examiner(*poste.composition);
        }
      }
      for (const auto& [id, ouvrage] : contexte.etat.ouvrages) {
        examiner(ouvrage.lignes);
      }
      pourChaquePoste([&](std::size_t i) {
        const auto* lignes = prix::compositionEffective(
            prix::prixPoste(contexte.prix, elements[i].id), contexte.etat.ouvrages);
        if (lignes != nullptr && touchees.contains(lignes)) {
          portee.calculs.push_back(i);
        }
      });
    }
    if (!portee.ouvrages.empty()) {
      pourChaquePoste([&](std::size_t i) {
        const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, elements[i].id);
        if (!poste.composition && poste.ouvrageId && portee.ouvrages.contains(*poste.ouvrageId)) {
          portee.calculs.push_back(i);
        }
      });
    }
    if (!portee.lots.empty()) {
      pourChaquePoste([&](std::size_t i) {
        for (auto lot = elements[i].parent; lot; lot = elements[*lot].parent) {
          if (portee.lots.contains(elements[*lot].id)) {
            portee.calculs.push_back(i);
            return;
          }
        }
      });
    }
  }

  Json postes = Json::object();
  if (portee.avantParId) {
    if (!portee.tout) {
      pourChaquePoste([&](std::size_t i) { contexte.calculs[i] = contexte.calculer(i); });
    }
    for (const std::size_t i : contexte.structure.ordreIds) {
      if (contexte.calcul(i) == nullptr) {
        continue;
      }
      const auto avant = portee.avantParId->find(elements[i].id);
      if (avant == portee.avantParId->end() || !(avant->second == figuresDe(contexte, i))) {
        prix::ajouterMembre(postes, elements[i].id, posteJson(contexte, i));
      }
    }
    for (const auto& [id, figures] : *portee.avantParId) {
      const auto element = contexte.structure.index.find(id);
      if (element == contexte.structure.index.end() ||
          contexte.calcul(element->second) == nullptr) {
        postes[id] = nullptr;
      }
    }
    return postes;
  }

  // Items stay in place: only those an edit reached are computed again and compared.
  std::vector<std::size_t> candidats = portee.quantites;
  if (portee.tousLesCalculs) {
    pourChaquePoste([&](std::size_t i) { candidats.push_back(i); });
  } else {
    candidats.insert(candidats.end(), portee.calculs.begin(), portee.calculs.end());
  }
  std::sort(candidats.begin(), candidats.end());
  candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
  std::vector<Figures> avant;
  avant.reserve(candidats.size());
  for (const std::size_t i : candidats) {
    avant.push_back(figuresDe(contexte, i));
  }
  for (const std::size_t i : portee.quantites) {
    const std::size_t rang = *contexte.rangMetre[i];
    contexte.quantites[rang] = metre::quantitesPoste(contexte.arbre.postes[rang]);
  }
  for (const std::size_t i : portee.tousLesCalculs ? candidats : portee.calculs) {
    contexte.calculs[i] = contexte.calculer(i);
  }
  for (std::size_t k = 0; k < candidats.size(); ++k) {
    if (!(figuresDe(contexte, candidats[k]) == avant[k])) {
      postes[elements[candidats[k]].id] = posteJson(contexte, candidats[k]);
    }
  }
  return postes;
}

void SessionProjet::placer() {
  const ContexteProjet& contexte = *contexte_;
  places_.clear();
  places_.reserve(contexte.structure.elements.size() * 4);
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    const prix::ElementMetre& element = contexte.structure.elements[i];
    if (element.type == TypeElement::lot) {
      places_.emplace(element.id, Place{Genre::lot, i});
      continue;
    }
    places_.emplace(element.id, Place{Genre::poste, i});
    if (const auto& rang = contexte.rangMetre[i]) {
      const auto& lignes = contexte.arbre.postes[*rang].lignes;
      for (std::size_t k = 0; k < lignes.size(); ++k) {
        places_.emplace(lignes[k].id, Place{Genre::ligne, i, k});
      }
    }
  }
}

Json SessionProjet::reponse(Json postes, AvecDocument document) {
  Json resultat = resultatProjet(*contexte_, statut_, instant_, std::move(postes), document);
  Json& parPoste = resultat["verifications"]["parPoste"];
  if (document == AvecDocument::oui) {
    parPoste_ = parPoste;
  } else {
    const Json avant = std::exchange(parPoste_, std::move(parPoste));
    parPoste = changements(avant, parPoste_);
  }
  return resultat;
}

}  // namespace korvane::projet
