/*
 * Keeps a project's JSON document and the ContexteProjet computed from it, and answers each merge
 * patch with only what changed. `appliquer` merges the patch into the document. It then reads
 * everything again (`lireTout`), or reads only the records the patch names (`lireMetre`,
 * `lirePrix`, `lireRessources`, `lireParametres`), each noting in a `Portee` what the edit
 * reaches. `recalculer` computes the reached items again and keeps those whose figures moved.
 * `changements` adds the changed checks, needed prices, check order and DQE. `verifications_`,
 * `ordreMontre_` and `dqeMontre_` hold what the last answer showed, so the next answer is counted
 * from them.
 */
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

  // Defaulted equality compares both the quantity and the calculation, so a change in either one
  // makes the item reported again.
  friend bool operator==(const Figures&, const Figures&) = default;
};

// The quantity is copied when present; `calculs` is indexed by element, so `element` must be below
// its size.
Figures figuresDe(const ContexteProjet& contexte, std::size_t element) {
  const auto* quantite = contexte.quantite(element);
  return {quantite != nullptr ? std::optional(*quantite) : std::nullopt, contexte.calculs[element]};
}

// An element of the structure before the edit: its index, its kind and its figures.
struct Avant {
  // The element's index in the old structure, used to read its old checks from `verifications_`
  // and to map the old DQE.
  std::size_t element = 0;
  TypeElement type = TypeElement::lot;
  Figures figures;
};
using AvantParId = std::unordered_map<std::string, Avant>;

// With no context (the first reading) the map is empty, so every item counts as new. When ids
// repeat, `emplace` keeps the first index.
AvantParId avantParId(const ContexteProjet* contexte) {
  AvantParId avant;
  if (contexte == nullptr) {
    return avant;
  }
  const auto& elements = contexte->structure.elements;
  avant.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    avant.emplace(elements[i].id, Avant{i, elements[i].type, figuresDe(*contexte, i)});
  }
  return avant;
}

// The items with checks, in tree order.
std::vector<std::size_t> ordreVerifications(const dqe::VerificationsParElement& verifications) {
  // Elements are scanned by ascending index; an element with no check is left out, so an index
  // vector like {2, 5} names the only two items with checks.
  std::vector<std::size_t> ordre;
  for (std::size_t i = 0; i < verifications.size(); ++i) {
    if (!verifications[i].empty()) {
      ordre.push_back(i);
    }
  }
  return ordre;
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
  // The check runs on the document before the merge, since after it there is no telling whether a
  // record used to be an object.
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
    // For example {"prix": null} deletes the record, and {"metre": 3} replaces it with a number;
    // both force a whole reading.
    return !champ.value().is_object() || actuel == nullptr || !actuel->is_object();
  });
}

// A table of entries read again for the keys a patch names, each from the record's object, or
// removed when the object no longer holds it.
template <class Table, class Lecteur>
void relireEntrees(Table& table, const Json& patch, const Json& objet, Lecteur lire) {
  // Only the patch's keys are used; each value is read from the merged object. So a patch {"a":
  // null}, which removed "a" in the merge, erases "a" from the table.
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
  // Needs `==` on the tables' values. Example: avant {a:1, b:2}, apres {a:1, b:3, c:4} adds b and
  // c; a key present only in avant is added by the second loop.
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
  // The record read alone carries no tree links, so parent, depth and children are taken from the
  // current element before it is replaced.
  lu.parent = element.parent;
  lu.profondeur = element.profondeur;
  lu.enfants = std::move(element.enfants);
  element = std::move(lu);
}

// Indexed by the numeric value of a `Genre`, so its order must follow that enum's: lot, poste,
// ligne.
constexpr std::array<std::string_view, 3> nomsGenres{"lot", "poste", "ligne"};

}  // namespace

// What an edit reaches, gathered while its records are read again.
struct SessionProjet::Portee {
  // Set when the whole document was read again, so the per-record readers and the targeted marking
  // in `recalculer` are skipped.
  bool tout = false;
  // Every item's calculation is redone, not only those in `calculs`.
  bool tousLesCalculs = false;
  bool tousLesPrix = false;             // the price function itself changed
  std::vector<std::size_t> quantites;   // items (element indexes)
  std::vector<std::size_t> calculs;     // items (element indexes)
  Noms lots;                            // whose profit changed
  Noms ressources;                      // whose price changed
  Noms ouvrages;                        // whose lines changed
  bool toutesLesVerifications = false;  // a setting the checks read
  bool besoins = false;                 // the resources the compositions need
  std::vector<std::size_t> recalcules;  // the items computed again, when they stay in place
  // The elements by id before the edit, when the items' places may have changed.
  std::optional<AvantParId> avantParId;
};

// A document that fails to read leaves `aJour_` false, so the next `contexte`, `figures` or
// `appliquer` reads it whole again and reports the fault then.
SessionProjet::SessionProjet(Json entree) : document_(std::move(entree)) {
  if (!document_.is_object()) {
    throw appel::EntreeInvalide("", "l'entrée doit être un objet JSON");
  }
  try {
    mettreAJour();
  } catch (const appel::EntreeInvalide&) {
    // The input's figures wait for a patch that mends it.
  }
}

SessionProjet::~SessionProjet() = default;

void SessionProjet::mettreAJour() {
  // Skips the whole reading after a successful `appliquer` or an earlier call.
  if (aJour_) {
    return;
  }
  Portee portee;
  // The `Portee` is only needed by the readers; nothing here reports changes, so it is discarded.
  lireTout(portee);
  const ContexteProjet& contexte = *contexte_;
  verifications_ = dqe::verificationsParElement(contexte);
  prixNecessaires_.recompter(contexte.structure, contexte.prix, contexte.etat, contexte.projetId,
                             instant_);
  // The next answer's changes are counted from this state.
  ordreMontre_ = ordreVerifications(verifications_);
  // Together with `ordreMontre_`, this becomes the base the next patch's DQE changes are compared
  // with.
  dqeMontre_ = dqe::resumeDqe(contexte);
  aJour_ = true;
}

const ContexteProjet& SessionProjet::contexte() {
  mettreAJour();
  return *contexte_;
}

Json SessionProjet::figures() {
  mettreAJour();
  const ContexteProjet& contexte = *contexte_;
  auto dqe = dqe::resumeDqe(contexte);
  const prix::BilanPrix& bilan = prixNecessaires_.bilan();
  Json resultat = resultatProjet(contexte, statut_, dqe, bilan,
                                 {postesJson(contexte), dqeJson(dqe, contexte.structure),
                                  dqe::groupement(verifications_, bilan.anciens)});
  resultat["document"] = documentJson(dqe, contexte.structure);
  // The full answer becomes what was shown, so the next patch reports changes against it rather
  // than against an older answer.
  ordreMontre_ = ordreVerifications(verifications_);
  dqeMontre_ = std::move(dqe);
  return resultat;
}

Json SessionProjet::appliquer(const Json& patch) {
  Portee portee;
  // A non-object patch replaces the whole document in a merge patch. A session that never read
  // successfully has no context to update piece by piece. Both cases need the whole reading,
  // decided before the merge changes `document_`.
  portee.tout = !aJour_ || !patch.is_object() || demandeTout(patch, document_);
  document_.merge_patch(patch);
  // Cleared before reading: if a reader throws, the session stays out of date and the next patch
  // or query reads everything again.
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
  // `recalculer` must run before `changements`, which relies on `portee.recalcules` and the
  // updated calculations.
  Json postes = recalculer(portee);
  Json reponse = changements(std::move(postes), portee);
  aJour_ = true;
  return reponse;
}

void SessionProjet::lireTout(Portee& portee) {
  // Both the reading and the time conversion happen before any member changes, so a failure leaves
  // the old context in place.
  const EntreeCalcul lue = lireEntreeCalcul(document_);
  const std::int64_t instant = instantMaintenant(lue.maintenant);
  auto contexte = std::make_unique<ContexteProjet>(lue.entrees);
  // The old elements are captured by id before the swap, so `recalculer` and `changements` compare
  // by id. On a first reading this is an empty map.
  portee.avantParId = avantParId(contexte_.get());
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
  // The whole tree is read again when children are edited, when the nodes are absent or not an
  // object, or when the tree is too large for the per-node path.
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
  // Nodes are read into `lignes` and `elements` first and applied only afterwards, so a failing
  // node leaves the context unchanged.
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
    // Both readings are done before the context is touched; a fault here propagates with the
    // context still whole.
    metre::ArbreMetre lu = metre::lireArbreMetre(metre);
    prix::StructureMetre structure = prix::lireStructureMetre(metre);
    portee.avantParId = avantParId(&contexte);
    contexte.arbre = std::move(lu);
    contexte.quantites = metre::quantitesMetre(contexte.arbre);
    contexte.structure = std::move(structure);
    contexte.rangMetre = prix::rangsMetre(contexte.structure, contexte.arbre);
    // Every calculation is cleared, since the element indexes may now point to other items;
    // `recalculer` computes all items again in the id-based branch.
    contexte.calculs.assign(contexte.structure.elements.size(), std::nullopt);
    portee.tousLesCalculs = true;
    placer();
    return;
  }
  for (LigneLue& ligne : lignes) {
    // `places_` holds lines only for items whose `rangMetre` is set, so the dereference has a
    // value.
    const std::size_t rang = *contexte.rangMetre[ligne.place.element];
    contexte.arbre.postes[rang].lignes[ligne.place.ligne].champs = std::move(ligne.champs);
    portee.quantites.push_back(ligne.place.element);
  }
  for (ElementLu& lu : elements) {
    const std::size_t i = lu.place.element;
    // Lots and items get their fields replaced; only items also get their take-off record replaced
    // and their quantity recomputed.
    remplacerChamps(contexte.structure.elements[i], std::move(lu.element));
    if (lu.place.genre == Genre::poste) {
      metre::PosteMetre& poste = contexte.arbre.postes[*contexte.rangMetre[i]];
      // `lirePosteMetre` was given no lines, so the item's id and existing lines are moved over
      // from the current record.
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
  // Values are read from the merged document, not from the patch, so deletions made by null
  // members are already applied.
  const Json& stocke = document_["prix"];
  for (const auto& [cle, valeur] : patchPrix->items()) {
    if (cle == "k") {
      // The coefficient feeds every item's calculation.
      lu.k = prix::objetChamp(stocke, "k");
      portee.tousLesCalculs = true;
    } else if (cle == "beneficeLots") {
      auto benefices = prix::lireBeneficeLots(prix::objetChamp(stocke, "beneficeLots"));
      // Only lots whose profit was added, removed or changed are noted; `recalculer` marks the
      // items below them.
      clesChangees(lu.beneficeLots, benefices, portee.lots);
      lu.beneficeLots = std::move(benefices);
    } else if (cle == "postes" && valeur.is_object()) {
      portee.besoins = true;
      for (const auto& [id, poste] : valeur.items()) {
        // The costing of an item's own lines is kept by their address, which the new record
        // reuses.
        const auto ancien = lu.postes.find(id);
        // The costing cache is keyed by the composition's address; it is dropped before
        // `relireEntrees` replaces that composition in place.
        if (ancien != lu.postes.end() && ancien->second.composition) {
          contexte.couts.oublier(*ancien->second.composition);
        }
        if (const auto element = contexte.structure.index.find(id);
            element != contexte.structure.index.end()) {
          portee.calculs.push_back(element->second);
        }
      }
      // Runs after the loop above, which needs the old compositions still present to forget their
      // costings.
      relireEntrees(
          lu.postes, valeur, prix::objetChamp(stocke, "postes"),
          [](const std::string&, const Json& poste) { return prix::lirePrixPoste(poste); });
    } else if (cle == "postes") {
      portee.besoins = true;
      // The whole table is rebuilt, so every cached costing and every calculation is dropped.
      contexte.couts.vider();
      lu.postes = prix::lirePrixPostes(stocke);
      portee.tousLesCalculs = true;
    } else if (cle == "moyens") {
      // Neither `moyens` nor `tva` marks any item for recalculation.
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
    // Only the named resources are marked; `recalculer` uses them to pick the compositions holding
    // them.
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
        // The fast path holds only when the library exists both in memory and in the document and
        // the patch touches nothing but its `prix` object.
        if (existante != etat.bibliotheques.end() && stockee != nullptr &&
            bibliotheque.size() == 1 && prixPatch != nullptr && prixPatch->is_object()) {
          // Only prices: the entries named are read again.
          relireEntrees(existante->second.prix, *prixPatch, prix::objetChamp(*stockee, "prix"),
                        [](const std::string&, const Json& entree) {
                          return prix::lirePrixBibliotheque(entree);
                        });
          // Price changes in a library other than the project's own do not reach any item.
          if (contexte.bibliotheque == &existante->second) {
            for (const auto& [ressource, entree] : prixPatch->items()) {
              portee.ressources.insert(ressource);
            }
          }
        } else {
          // A patch naming only `id` makes `relireEntrees` read or erase that single library.
          relireEntrees(etat.bibliotheques, Json{{id, nullptr}}, objet, prix::lireBibliotheque);
          portee.tousLesPrix = true;
        }
      }
    } else if (cle == "bibliotheques") {
      etat.bibliotheques = lireEntrees<decltype(etat.bibliotheques)>(objet, prix::lireBibliotheque);
      portee.tousLesPrix = true;
    } else if (cle == "ouvrages" && valeur.is_object()) {
      portee.besoins = true;
      for (const auto& [id, ouvrage] : valeur.items()) {
        // The assembly's lines are forgotten by address before they are replaced.
        if (const auto ancien = etat.ouvrages.find(id); ancien != etat.ouvrages.end()) {
          contexte.couts.oublier(ancien->second.lignes);
        }
        portee.ouvrages.insert(id);
      }
      relireEntrees(etat.ouvrages, valeur, objet, prix::lireOuvrage);
    } else if (cle == "ouvrages") {
      portee.besoins = true;
      contexte.couts.vider();
      etat.ouvrages = lireEntrees<decltype(etat.ouvrages)>(objet, prix::lireOuvrage);
      portee.tousLesCalculs = true;
    } else if (cle == "surcharges") {
      // A project's overrides are few: read again whole, the prices that moved found by comparing.
      auto surcharges = lireEntrees<decltype(etat.surcharges)>(
          objet,
          [](const std::string&, const Json& prix) { return prix::lireSurchargesProjet(prix); });
      // A project with no overrides before or after compares against this empty map, so every key
      // of the other side counts as changed.
      static const std::unordered_map<std::string, std::string> aucune;
      const auto avant = etat.surcharges.find(contexte.projetId);
      const auto apres = surcharges.find(contexte.projetId);
      // Only the current project's overrides matter; changed resource ids join those whose price
      // must be resolved again.
      clesChangees(avant != etat.surcharges.end() ? avant->second : aucune,
                   apres != surcharges.end() ? apres->second : aucune, portee.ressources);
      etat.surcharges = std::move(surcharges);
    } else if (cle == "ordreBibliotheques") {
      // Neither the order nor the assignments are tracked here; their effect is caught by the
      // library check after the loop.
      etat.ordreBibliotheques = prix::lireOrdreBibliotheques(stocke);
    } else if (cle == "affectations") {
      etat.affectations = prix::lireAffectations(stocke);
    }
  }
  // Another library for the project (assignment, order, a library read again): every price.
  const prix::Bibliotheque* bibliotheque = prix::bibliothequeDuProjet(etat, contexte.projetId);
  // The library is compared by address; rebuilding the library table gives new addresses and so
  // marks every price.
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
  // Any settings patch makes every check run again, whether or not a value moved.
  portee.toutesLesVerifications = true;
  prix::ParametresEntreprise lus = prix::lireParametres(document_["parametres"]);
  // Only changes to the coefficient or the rounding redo every calculation; mark-up or social
  // charges move every price instead.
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
    // The currency may depend on the library, the project currency and the settings, each of which
    // a patch can change.
    contexte.devise =
        prix::deviseDuProjet(contexte.bibliotheque, deviseProjet_, contexte.parametres);
    contexte.decimales = valeurs::decimalesDevise(contexte.devise);
    if (portee.tousLesPrix || !portee.ressources.empty()) {
      // A new function: the one kept remembers every price it resolved.
      contexte.prixMajore = prix::fonctionPrixMajoree(contexte.etat, contexte.projetId,
                                                      contexte.prix, contexte.parametres);
    }
    if (portee.tousLesPrix) {
      // With every price moved, every costing is dropped and every item recomputed.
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
      // An item is marked when its effective composition, its own or an assembly's, is one of the
      // touched compositions, matched by address.
      pourChaquePoste([&](std::size_t i) {
        const auto* lignes = prix::compositionEffective(
            prix::prixPoste(contexte.prix, elements[i].id), contexte.etat.ouvrages);
        if (lignes != nullptr && touchees.contains(lignes)) {
          portee.calculs.push_back(i);
        }
      });
    }
    if (!portee.ouvrages.empty()) {
      // Only items with no composition of their own and a changed assembly; an item with its own
      // lines ignores its assembly.
      pourChaquePoste([&](std::size_t i) {
        const prix::PrixPoste& poste = prix::prixPoste(contexte.prix, elements[i].id);
        if (!poste.composition && poste.ouvrageId && portee.ouvrages.contains(*poste.ouvrageId)) {
          portee.calculs.push_back(i);
        }
      });
    }
    if (!portee.lots.empty()) {
      pourChaquePoste([&](std::size_t i) {
        // Walks every ancestor, so a profit change on an outer lot reaches items in nested lots
        // too.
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
      // After a tree change the calculations were cleared, so every item is computed; a whole
      // reading already built them in the new context.
      pourChaquePoste([&](std::size_t i) { contexte.calculs[i] = contexte.calculer(i); });
    }
    // Items are listed in `ordreIds` order; one is reported when its id is new or its figures
    // differ from those held under the same id before.
    for (const std::size_t i : contexte.structure.ordreIds) {
      if (contexte.calcul(i) == nullptr) {
        continue;
      }
      const auto avant = portee.avantParId->find(elements[i].id);
      if (avant == portee.avantParId->end() || !(avant->second.figures == figuresDe(contexte, i))) {
        prix::ajouterMembre(postes, elements[i].id, posteJson(contexte, i));
      }
    }
    // An id that had a calculation and now has none, or is gone, is sent as null so the client can
    // drop it.
    for (const auto& [id, avant] : *portee.avantParId) {
      if (!avant.figures.calcul) {
        continue;
      }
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
  // Figures are captured before the quantities and calculations change, so the comparison below
  // sees the true old values.
  std::vector<Figures> avant;
  avant.reserve(candidats.size());
  for (const std::size_t i : candidats) {
    avant.push_back(figuresDe(contexte, i));
  }
  // Only items whose own take-off was edited get their quantities recomputed; other candidates
  // keep theirs.
  for (const std::size_t i : portee.quantites) {
    const std::size_t rang = *contexte.rangMetre[i];
    contexte.quantites[rang] = metre::quantitesPoste(contexte.arbre.postes[rang]);
  }
  // A new quantity may put the item's amounts out of limits: its calculation is redone too.
  for (const std::size_t i : candidats) {
    contexte.calculs[i] = contexte.calculer(i);
  }
  // `avant[k]` matches `candidats[k]`, as both follow the same sorted order.
  for (std::size_t k = 0; k < candidats.size(); ++k) {
    if (!(figuresDe(contexte, candidats[k]) == avant[k])) {
      postes[elements[candidats[k]].id] = posteJson(contexte, candidats[k]);
    }
  }
  // Kept for `verificationsChangees`, which re-checks only these items unless every check is asked
  // for.
  portee.recalcules = std::move(candidats);
  return postes;
}

Json SessionProjet::verificationsChangees(const Portee& portee) {
  const ContexteProjet& contexte = *contexte_;
  const auto& elements = contexte.structure.elements;
  Json parPoste = Json::object();
  const auto noter = [&](const std::string& id, const std::vector<dqe::PointAVerifier>& points) {
    // An item whose checks became empty is sent as null.
    parPoste[id] = points.empty() ? Json(nullptr) : dqe::versJson(points);
  };
  if (portee.avantParId) {
    static const std::vector<dqe::PointAVerifier> aucune;
    // Checks are computed for the new structure and compared with the old ones at each item's
    // former index; an item that was a lot or absent compares against no checks.
    dqe::VerificationsParElement verifications = dqe::verificationsParElement(contexte);
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].type != TypeElement::poste) {
        continue;
      }
      const auto avant = portee.avantParId->find(elements[i].id);
      const bool etaitPoste =
          avant != portee.avantParId->end() && avant->second.type == TypeElement::poste;
      if (verifications[i] != (etaitPoste ? verifications_[avant->second.element] : aucune)) {
        noter(elements[i].id, verifications[i]);
      }
    }
    // Items that had checks and are now gone or no longer items are sent as null.
    for (const auto& [id, avant] : *portee.avantParId) {
      if (avant.type != TypeElement::poste || verifications_[avant.element].empty()) {
        continue;
      }
      const auto element = contexte.structure.index.find(id);
      if (element == contexte.structure.index.end() ||
          elements[element->second].type != TypeElement::poste) {
        parPoste[id] = nullptr;
      }
    }
    verifications_ = std::move(verifications);
    return parPoste;
  }
  // One `parts` value is shared by every call of `reprendre` below.
  dqe::PartsMainOeuvre parts;
  const auto reprendre = [&](std::size_t i) {
    auto points = dqe::pointsDuPoste(contexte, i, parts);
    if (points != verifications_[i]) {
      noter(elements[i].id, points);
      verifications_[i] = std::move(points);
    }
  };
  // Every element is re-checked when a setting changed; otherwise only the recalculated items are.
  if (portee.toutesLesVerifications) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      reprendre(i);
    }
  } else {
    std::for_each(portee.recalcules.begin(), portee.recalcules.end(), reprendre);
  }
  return parPoste;
}

void SessionProjet::recompterPrixNecessaires(const Portee& portee) {
  const ContexteProjet& contexte = *contexte_;
  // A new structure or new compositions can change which resources are needed, so the needs are
  // counted again. Otherwise only the prices are re-examined, all of them or just the named
  // resources.
  if (portee.avantParId || portee.besoins) {
    prixNecessaires_.recompter(contexte.structure, contexte.prix, contexte.etat, contexte.projetId,
                               instant_);
  } else if (portee.tousLesPrix) {
    prixNecessaires_.reexaminer(contexte.etat, contexte.projetId, instant_);
  } else {
    prixNecessaires_.reexaminer(contexte.etat, contexte.projetId, instant_, portee.ressources);
  }
}

void SessionProjet::placer() {
  const ContexteProjet& contexte = *contexte_;
  places_.clear();
  // Only a capacity hint; lines add entries beyond one per element.
  places_.reserve(contexte.structure.elements.size() * 4);
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    const prix::ElementMetre& element = contexte.structure.elements[i];
    if (element.type == TypeElement::lot) {
      // `emplace` keeps the first place when an id repeats.
      places_.emplace(element.id, Place{Genre::lot, i});
      continue;
    }
    places_.emplace(element.id, Place{Genre::poste, i});
    // An item without a take-off rank has no lines to index.
    if (const auto& rang = contexte.rangMetre[i]) {
      const auto& lignes = contexte.arbre.postes[*rang].lignes;
      for (std::size_t k = 0; k < lignes.size(); ++k) {
        places_.emplace(lignes[k].id, Place{Genre::ligne, i, k});
      }
    }
  }
}

Json SessionProjet::changements(Json postes, const Portee& portee) {
  // Must run before the sections and order below, since it brings `verifications_` up to date; the
  // price recount must precede `bilan`.
  Json parPoste = verificationsChangees(portee);
  recompterPrixNecessaires(portee);
  const ContexteProjet& contexte = *contexte_;
  const auto& elements = contexte.structure.elements;
  const prix::BilanPrix& bilan = prixNecessaires_.bilan();

  Json verifications = {{"parPoste", std::move(parPoste)},
                        {"sections", dqe::sectionsVerifications(verifications_, bilan.anciens)}};
  // Index vectors of different sizes always compare unequal, so a change in count is caught here.
  auto ordre = ordreVerifications(verifications_);
  bool ordreChange = ordre != ordreMontre_;
  // With equal sizes but a changed tree, indexes may differ while ids match, so the order is
  // compared by id through each old index's id.
  if (portee.avantParId && ordre.size() == ordreMontre_.size()) {
    // Other elements: the items compared by id.
    std::vector<const std::string*> anciensIds(portee.avantParId->size());
    for (const auto& [id, avant] : *portee.avantParId) {
      anciensIds[avant.element] = &id;
    }
    ordreChange = !std::equal(
        ordre.begin(), ordre.end(), ordreMontre_.begin(),
        [&](std::size_t i, std::size_t ancien) { return elements[i].id == *anciensIds[ancien]; });
  }
  if (ordreChange) {
    Json ids = Json::array();
    for (const std::size_t i : ordre) {
      ids.push_back(elements[i].id);
    }
    verifications["ordrePostes"] = std::move(ids);
  }
  ordreMontre_ = std::move(ordre);

  auto dqe = dqe::resumeDqe(contexte);
  Json dqeChange = nullptr;
  // No DQE was shown yet, so the whole summary is sent.
  if (dqe && !dqeMontre_) {
    dqeChange = dqe::versJson(*dqe, contexte.structure);
  } else if (dqe && !portee.avantParId) {
    dqeChange = dqe::changementsJson(*dqe, contexte.structure, *dqeMontre_, {});
  } else if (dqe) {
    const AvantParId& avant = *portee.avantParId;
    // Each new element maps to its old index only when its id existed with the same kind;
    // otherwise it is treated as new.
    dqeChange = dqe::changementsJson(
        *dqe, contexte.structure, *dqeMontre_, [&](std::size_t i) -> std::optional<std::size_t> {
          const auto trouve = avant.find(elements[i].id);
          if (trouve == avant.end() || trouve->second.type != elements[i].type) {
            return std::nullopt;
          }
          return trouve->second.element;
        });
    // Ids that vanished or changed kind, sent sorted since `Noms` is an ordered set.
    Noms retires;
    for (const auto& [id, element] : avant) {
      const auto apres = contexte.structure.index.find(id);
      if (apres == contexte.structure.index.end() || elements[apres->second].type != element.type) {
        retires.insert(id);
      }
    }
    if (!retires.empty()) {
      dqeChange["retires"] = retires;
    }
  }
  Json resultat =
      resultatProjet(contexte, statut_, dqe, bilan,
                     {std::move(postes), std::move(dqeChange), std::move(verifications)});
  // Becomes the base for the next patch's DQE comparison.
  dqeMontre_ = std::move(dqe);
  return resultat;
}

}  // namespace korvane::projet
