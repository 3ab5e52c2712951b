// Project sessions against calculProjet: generated projects receive random edits as merge
// patches, and every answer must be what a whole calculProjet of the same state gives.
// KORVANE_SESSION_ETAPES sets the number of edits per project for a longer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"

namespace {

using Json = nlohmann::json;
using Hasard = std::mt19937;

const std::vector<std::string> unites{"m²", "m³", "ml", "u", "kg", "ens"};
const std::vector<std::string> natures{"materiau", "main_oeuvre", "materiel", "sous_traitance"};
// Resources are r0 to r11 and works o0 to o5. Some draws below use nbOuvrages + 1 and can name o6,
// a work that may not exist.
constexpr int nbRessources = 12;
constexpr int nbOuvrages = 6;

// Uniform in [0, n - 1]; n must be at least 1.
int tirer(Hasard& hasard, int n) { return std::uniform_int_distribution<int>(0, n - 1)(hasard); }

bool pile(Hasard& hasard, double p = 0.5) { return std::bernoulli_distribution(p)(hasard); }

template <class T>
const T& choisir(Hasard& hasard, const std::vector<T>& valeurs) {
  // An empty vector would give n 0 and an invalid range, which is why the edits check their id
  // lists are non-empty before choosing.
  return valeurs[static_cast<std::size_t>(tirer(hasard, static_cast<int>(valeurs.size())))];
}

// A decimal text, now and then one that does not read or that no product keeps in range.
std::string nombre(Hasard& hasard) {
  // One draw in ten is an empty text, letters, a negative, zero, a fraction, exponent notation or
  // 500 nines.
  const std::vector<std::string> etranges{
      "", "abc", "-2", "0", "1/3", "1e3", std::string(500, '9')};
  if (pile(hasard, 0.1)) {
    return choisir(hasard, etranges);
  }
  // Otherwise 1 to 2000 with a fractional part of 0 to 99, not zero-padded: 7 with 5 gives "7.5",
  // 7 with 50 gives "7.50".
  return std::to_string(tirer(hasard, 2000) + 1) + "." + std::to_string(tirer(hasard, 100));
}

std::string formule(Hasard& hasard) {
  // Valid formulas with decimal commas, beside a division by zero, an unclosed parenthesis and two
  // blank texts.
  const std::vector<std::string> formules{"2*(3,5+1)", "10/3", "7/0", "2*(", "1,5*1,5*2", "", " "};
  return choisir(hasard, formules);
}

std::string ressource(Hasard& hasard) { return "r" + std::to_string(tirer(hasard, nbRessources)); }

Json composition(Hasard& hasard) {
  Json lignes = Json::array();
  for (int j = 0, n = 1 + tirer(hasard, 4); j < n; ++j) {
    // One line in ten has a null ressourceId, and half carry a loss of "5".
    lignes.push_back({{"id", "c" + std::to_string(j)},
                      {"ressourceId", pile(hasard, 0.9) ? Json(ressource(hasard)) : Json(nullptr)},
                      {"quantite", nombre(hasard)},
                      {"perte", pile(hasard) ? "5" : ""}});
  }
  return lignes;
}

Json prixPoste(Hasard& hasard) {
  // Four kinds with equal odds: a direct cost, an inline composition, a reference to o0 to o6 with
  // a benefit of "15" one time in five, and a reference to an existing work with no benefit key.
  switch (tirer(hasard, 4)) {
    case 0:
      return {{"source", "direct"}, {"debourse", nombre(hasard)}, {"benefice", ""}};
    case 1:
      return {{"source", "ouvrage"}, {"composition", composition(hasard)}, {"benefice", ""}};
    case 2:
      return {{"source", "ouvrage"},
              {"ouvrageId", "o" + std::to_string(tirer(hasard, nbOuvrages + 1))},
              {"benefice", pile(hasard, 0.2) ? "15" : ""}};
    default:
      return {{"source", "ouvrage"},
              {"ouvrageId", "o" + std::to_string(tirer(hasard, nbOuvrages))}};
  }
}

Json ligne(Hasard& hasard) {
  // A line is a deduction 15 % of the time. Three lines in ten carry a formula; the others carry a
  // count, which may be empty, and three dimensions.
  Json noeud = {{"type", "ligne"}, {"deduction", pile(hasard, 0.15)}};
  if (pile(hasard, 0.3)) {
    noeud["formule"] = formule(hasard);
  } else {
    noeud["nombre"] = pile(hasard) ? std::to_string(1 + tirer(hasard, 3)) : "";
    for (const char* dimension : {"longueur", "largeur", "hauteur"}) {
      noeud[dimension] = nombre(hasard);
    }
  }
  return noeud;
}

Json poste(Hasard& hasard) {
  // Codes come from 0 to 99, so they may repeat; three items in ten have an entered quantity.
  return {{"type", "poste"},
          {"code", std::to_string(tirer(hasard, 100))},
          {"unite", choisir(hasard, unites)},
          {"quantiteSaisie", pile(hasard, 0.3) ? nombre(hasard) : ""}};
}

// A take-off of lots two deep with items of 0 to 4 lines, and the records it is priced from.
Json projetGenere(Hasard& hasard) {
  Json noeuds = Json::object();
  Json enfants = {{"racine", Json::array()}};
  Json postes = Json::object();
  int nbPostes = 0;
  int nbLignes = 0;
  // Three lots of two sub-lots each, with only L2 flagged as installation. Items p0… and lines l0…
  // are numbered across the whole project, so ids stay unique. Every item gets a price record.
  for (int l = 0; l < 3; ++l) {
    const std::string lot = "L" + std::to_string(l);
    noeuds[lot] = {{"type", "lot"}, {"code", std::to_string(l)}, {"installation", l == 2}};
    enfants["racine"].push_back(lot);
    enfants[lot] = Json::array();
    for (int s = 0; s < 2; ++s) {
      const std::string sousLot = lot + "." + std::to_string(s);
      noeuds[sousLot] = {{"type", "lot"}};
      enfants[lot].push_back(sousLot);
      enfants[sousLot] = Json::array();
      for (int p = 0, n = 1 + tirer(hasard, 4); p < n; ++p) {
        const std::string id = "p" + std::to_string(nbPostes++);
        noeuds[id] = poste(hasard);
        enfants[sousLot].push_back(id);
        enfants[id] = Json::array();
        for (int k = 0, m = tirer(hasard, 5); k < m; ++k) {
          const std::string idLigne = "l" + std::to_string(nbLignes++);
          noeuds[idLigne] = ligne(hasard);
          enfants[id].push_back(idLigne);
        }
        postes[id] = prixPoste(hasard);
      }
    }
  }
  Json ressources = Json::object();
  Json prixB1 = Json::object();
  Json prixB2 = Json::object();
  for (int i = 0; i < nbRessources; ++i) {
    const std::string id = "r" + std::to_string(i);
    ressources[id] = {{"unite", "u"}, {"nature", natures[static_cast<std::size_t>(i % 4)]}};
    // Resources 4 and 9 have no price in b1, while b2 prices every resource.
    if (i % 5 != 4) {
      prixB1[id] = {{"valeur", nombre(hasard)}, {"majLe", "2025-01-01T00:00:00.000Z"}};
    }
    prixB2[id] = {{"valeur", nombre(hasard)}, {"majLe", "2025-03-01T00:00:00.000Z"}};
  }
  Json ouvrages = Json::object();
  for (int i = 0; i < nbOuvrages; ++i) {
    ouvrages["o" + std::to_string(i)] = {{"lignes", composition(hasard)}};
  }
  // The project and b1 are in XOF and b2 in EUR. r0 carries an override of "100" for project A,
  // and L0 a lot benefit of "8".
  return {{"affaire", {{"id", "A"}, {"statut", "brouillon"}, {"devise", "XOF"}}},
          {"metre", {{"noeuds", noeuds}, {"enfants", enfants}}},
          {"prix", {{"k", Json::object()}, {"beneficeLots", {{"L0", "8"}}}, {"postes", postes}}},
          {"ressources",
           {{"ressources", ressources},
            {"bibliotheques",
             {{"b1", {{"devise", "XOF"}, {"prix", prixB1}}},
              {"b2", {{"devise", "EUR"}, {"prix", prixB2}}}}},
            {"ordreBibliotheques", {"b1", "b2"}},
            {"ouvrages", ouvrages},
            {"affectations", Json::object()},
            {"surcharges", {{"A", {{"r0", "100"}}}}}}},
          {"parametres", {{"majorationMateriaux", "5"}, {"chargesSociales", "12"}}},
          {"maintenant", "2025-09-01T12:00:00.000Z"}};
}

// The ids of the take-off records of a kind that the tree reaches, in tree order.
std::vector<std::string> idsDuType(const Json& projet, const std::string& type) {
  std::vector<std::string> ids;
  const Json& noeuds = projet["metre"]["noeuds"];
  const Json& enfants = projet["metre"]["enfants"];
  // Depth-first walk from "racine" with an explicit stack. An id with no child list ends its
  // branch. A child whose record is missing or not an object is skipped in the result but still
  // pushed.
  std::vector<std::string> pile{"racine"};
  while (!pile.empty()) {
    const std::string id = pile.back();
    pile.pop_back();
    if (!enfants.contains(id) || !enfants[id].is_array()) {
      continue;
    }
    for (const Json& enfant : enfants[id]) {
      const std::string idEnfant = enfant.get<std::string>();
      if (noeuds.contains(idEnfant) && noeuds[idEnfant].is_object() &&
          noeuds[idEnfant].value("type", "") == type) {
        ids.push_back(idEnfant);
      }
      pile.push_back(idEnfant);
    }
  }
  return ids;
}

// The parent whose child list holds the id.
std::string parentDe(const Json& projet, const std::string& id) {
  // Scans every child list; the first parent whose list holds the id wins, and "" comes back when
  // none does.
  for (const auto& [parent, liste] : projet["metre"]["enfants"].items()) {
    for (const Json& enfant : liste) {
      if (enfant == id) {
        return parent;
      }
    }
  }
  return {};
}

// The child list of a record; none reads as empty.
Json enfantsDe(const Json& projet, const std::string& id) {
  // A missing key gives an empty array; the result is a copy that callers edit freely.
  return projet["metre"]["enfants"].value(id, Json::array());
}

// Drops every occurrence of `id`, keeping the others in order.
Json sans(const Json& liste, const std::string& id) {
  Json reste = Json::array();
  for (const Json& element : liste) {
    if (element != id) {
      reste.push_back(element);
    }
  }
  return reste;
}

// What the edits draw from: fresh ids, and the patch mending an input broken on purpose.
struct Editeur {
  // Each edit takes "n" plus this counter whether it uses it or not, so a new record never reuses
  // an id.
  int compteur = 0;
  // Null while nothing is broken; a breaking edit stores here the patch that mends it.
  Json reparation;
};

// One random edit of the project as a merge patch; every kind of change a project sees.
Json edition(Hasard& hasard, const Json& projet, Editeur& editeur) {
  // A pending mend goes out on half the draws, so a broken input can stay broken over several
  // edits, each of which the session and calculProjet must refuse alike. `exchange` clears it so
  // the mend goes out once.
  if (!editeur.reparation.is_null() && pile(hasard)) {
    return std::exchange(editeur.reparation, nullptr);
  }
  const auto lignes = idsDuType(projet, "ligne");
  const auto postes = idsDuType(projet, "poste");
  const auto lots = idsDuType(projet, "lot");
  // A take-off patch that carries child lists only when given, so an edit of fields leaves the
  // tree's shape untouched.
  const auto metre = [](Json noeuds, Json enfants = nullptr) {
    Json patch = {{"metre", {{"noeuds", std::move(noeuds)}}}};
    if (!enfants.is_null()) {
      patch["metre"]["enfants"] = std::move(enfants);
    }
    return patch;
  };
  const std::string nouveau = "n" + std::to_string(editeur.compteur++);
  // Twenty kinds with equal odds; dimension edits take three of them, and 19 falls to the default.
  // A kind whose records are absent breaks out to the patch at the end.
  switch (tirer(hasard, 20)) {
    case 0:
    case 1:
    case 2:
      if (!lignes.empty()) {
        const char* dimension =
            choisir(hasard, std::vector<const char*>{"longueur", "largeur", "hauteur", "nombre"});
        return metre({{choisir(hasard, lignes), {{dimension, nombre(hasard)}}}});
      }
      break;
    case 3:
      if (!lignes.empty()) {
        return metre({{choisir(hasard, lignes), {{"formule", formule(hasard)}}}});
      }
      break;
    case 4:
      if (!lignes.empty()) {
        const std::string id = choisir(hasard, lignes);
        const std::string parent = parentDe(projet, id);
        // Deleting a line sets its record to null and rewrites its parent's list without it, both
        // in one patch.
        return metre({{id, nullptr}}, {{parent, sans(enfantsDe(projet, parent), id)}});
      }
      break;
    case 5:
      if (!postes.empty()) {
        const std::string parent = choisir(hasard, postes);
        Json liste = enfantsDe(projet, parent);
        // The position runs from 0 to the list's size, so the end of the list is a possible place.
        liste.insert(liste.begin() + tirer(hasard, static_cast<int>(liste.size()) + 1), nouveau);
        return metre({{nouveau, ligne(hasard)}}, {{parent, liste}});
      }
      break;
    case 6:
      if (!postes.empty() && !lots.empty()) {
        // An item moved under another lot, or to another place in its own.
        const std::string id = choisir(hasard, postes);
        const std::string ancien = parentDe(projet, id);
        const std::string cible = choisir(hasard, lots);
        Json enfants = {{ancien, sans(enfantsDe(projet, ancien), id)}};
        // When the target is the old parent, the insertion goes into the list already filtered, so
        // the item is not listed twice.
        Json liste = cible == ancien ? enfants[ancien] : enfantsDe(projet, cible);
        liste.insert(liste.begin() + tirer(hasard, static_cast<int>(liste.size()) + 1), id);
        enfants[cible] = liste;
        return metre(Json::object(), enfants);
      }
      break;
    case 7:
      if (!postes.empty()) {
        const std::string id = choisir(hasard, postes);
        const std::string parent = parentDe(projet, id);
        Json noeuds = {{id, nullptr}};
        for (const Json& enfant : enfantsDe(projet, id)) {
          noeuds[enfant.get<std::string>()] = nullptr;
        }
        // Deleting an item also nulls its lines' records and its own child list, so no orphan
        // lines remain.
        return metre(noeuds, {{parent, sans(enfantsDe(projet, parent), id)}, {id, nullptr}});
      }
      break;
    case 8:
      if (!lots.empty()) {
        const std::string parent = choisir(hasard, lots);
        Json liste = enfantsDe(projet, parent);
        liste.push_back(nouveau);
        // A new item needs its take-off record, its place under a lot and its price record
        // together.
        return {{"metre", {{"noeuds", {{nouveau, poste(hasard)}}}, {"enfants", {{parent, liste}}}}},
                {"prix", {{"postes", {{nouveau, prixPoste(hasard)}}}}}};
      }
      break;
    case 9:
      if (!postes.empty()) {
        const std::string id = choisir(hasard, postes);
        return metre({{id, pile(hasard) ? Json{{"unite", choisir(hasard, unites)}}
                                        : Json{{"quantiteSaisie", nombre(hasard)}}}});
      }
      break;
    case 10: {
      // 15 % of these edits delete the resource's price from the library.
      const Json entree = pile(hasard, 0.85) ? Json{{"valeur", nombre(hasard)}} : Json(nullptr);
      Json bibliotheque = {{"prix", {{ressource(hasard), entree}}}};
      return {{"ressources", {{"bibliotheques", {{pile(hasard) ? "b1" : "b2", bibliotheque}}}}}};
    }
    case 11:
      // Sets or removes (null) project A's override for a resource.
      return {{"ressources",
               {{"surcharges",
                 {{"A",
                   {{ressource(hasard), pile(hasard) ? Json(nombre(hasard)) : Json(nullptr)}}}}}}}};
    case 12: {
      const char* nom = choisir(
          hasard, std::vector<const char*>{"fraisChantier", "fraisGeneraux", "aleas", "benefice"});
      const Json valeur = pile(hasard, 0.8) ? Json(nombre(hasard)) : Json(nullptr);
      // The same K component is edited either under prix.k or under parametres.k, half each.
      return pile(hasard) ? Json{{"prix", {{"k", {{nom, valeur}}}}}}
                          : Json{{"parametres", {{"k", {{nom, valeur}}}}}};
    }
    case 13:
      if (!lots.empty()) {
        return {{"prix",
                 {{"beneficeLots",
                   {{choisir(hasard, lots),
                     pile(hasard, 0.7) ? Json(nombre(hasard)) : Json(nullptr)}}}}}};
      }
      break;
    case 14:
      // Can create o6, or delete a work that items still reference.
      return {{"ressources",
               {{"ouvrages",
                 {{"o" + std::to_string(tirer(hasard, nbOuvrages + 1)),
                   pile(hasard, 0.9) ? Json{{"lignes", composition(hasard)}} : Json(nullptr)}}}}}};
    case 15: {
      if (pile(hasard, 0.8)) {
        // "b9" names no library, and null removes the assignment.
        const std::vector<Json> choix{"b1", "b2", nullptr, "b9"};
        return {{"ressources", {{"affectations", {{"A", choisir(hasard, choix)}}}}}};
      }
      Json ordre = pile(hasard) ? Json{"b2", "b1"} : Json{"b1", "b2"};
      return {{"ressources", {{"ordreBibliotheques", ordre}}}};
    }
    case 16:
      if (!postes.empty()) {
        return {{"prix", {{"postes", {{choisir(hasard, postes), prixPoste(hasard)}}}}}};
      }
      break;
    case 17: {
      // Six sub-kinds: rounding step, social charges, materials mark-up, VAT, freeze, and a
      // resource's nature.
      switch (tirer(hasard, 6)) {
        case 4:
          if (!postes.empty() && pile(hasard)) {
            // Half the time, when items exist, a freeze with one item's frozen figures; otherwise
            // the freeze is removed.
            const Json fige = {
                {"debourse", nombre(hasard)},
                {"lignesEnErreur", tirer(hasard, 2)},
                {"k", {{"pourcents", {{"benefice", "5"}}}, {"origineBenefice", "poste"}}}};
            return {{"prix",
                     {{"gel",
                       {{"arrondi", {{"pas", "1"}}},
                        {"tva", "18"},
                        {"kProjet", {{"benefice", "7"}}},
                        {"postes", {{choisir(hasard, postes), fige}}}}}}}};
          }
          return {{"prix", {{"gel", nullptr}}}};
        case 0:
          return {{"parametres", {{"arrondi", {{"pas", pile(hasard) ? "5" : "0.01"}}}}}};
        case 1:
          return {{"parametres", {{"chargesSociales", nombre(hasard)}}}};
        case 2:
          return {{"prix",
                   {{"majorationMateriaux", pile(hasard) ? Json(nombre(hasard)) : Json(nullptr)}}}};
        case 3:
          return {{"prix", {{"tva", nombre(hasard)}}}};
        default:
          return {
              {"ressources",
               {{"ressources", {{ressource(hasard), {{"nature", choisir(hasard, natures)}}}}}}}};
      }
    }
    case 18:
      // A record that breaks the tree, mended a few edits later.
      if (!lignes.empty()) {
        const std::string id = choisir(hasard, lignes);
        // The mend restates the whole line with a length "2", because the break may have changed
        // its type.
        editeur.reparation = metre({{id, {{"type", "ligne"}, {"longueur", "2"}}}});
        // Breaks the record either with a number where a text is read or by turning a line into a
        // lot under an item.
        return metre({{id, pile(hasard) ? Json{{"longueur", 3}} : Json{{"type", "lot"}}}});
      }
      break;
    default:
      if (pile(hasard, 0.3)) {
        // "hier" is not a time; the mend restores one.
        editeur.reparation = {{"maintenant", "2025-10-01T00:00:00Z"}};
        return {{"maintenant", "hier"}};
      }
      return {{"affaire", {{"devise", pile(hasard) ? "EUR" : "XOF"}}}};
  }
  // Kinds that found nothing to edit end here with an empty prix.moyens list.
  return {{"prix", {{"moyens", Json::array()}}}};
}

Json appelJson(const std::string& texte) { return Json::parse(texte); }

int etapesParProjet() {
  const char* texte = std::getenv("KORVANE_SESSION_ETAPES");
  // Unset, the run makes 150 edits; a text that is not a number gives 0 and so no edits.
  return texte != nullptr ? std::atoi(texte) : 150;
}

// An answer's changed entries laid over the entries known; each one listed must have changed.
// With `nulsRetires`, a null entry removes the known one; otherwise it is a value like another.
void appliquerChangements(Json& connus, const Json& changes, const std::string& contexte,
                          bool nulsRetires = true) {
  // A listed id must be new or differ from the known entry, since an answer reports only changes.
  // An ASSERT failure returns only from this function, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  for (const auto& [id, entree] : changes.items()) {
    ASSERT_TRUE(!connus.contains(id) || connus[id] != entree) << contexte << " : " << id;
    if (entree.is_null() && nulsRetires) {
      connus.erase(id);
    } else {
      connus[id] = entree;
    }
  }
}

// The figures an answer gives when laid over the figures known (calculProjet's answer without
// its document): the members that grow with the project hold only what changed.
void appliquerReponse(Json& connues, Json reponse, const std::string& contexte) {
  // A session answer leaves out the document and the flat checks list; both are rebuilt here from
  // what is known.
  ASSERT_FALSE(reponse.contains("document")) << contexte;
  ASSERT_FALSE(reponse["verifications"].contains("liste")) << contexte;
  // The answer's postes hold only changed items; once merged, the full map replaces them so whole
  // figures are compared.
  ASSERT_NO_FATAL_FAILURE(appliquerChangements(connues["postes"], reponse["postes"], contexte));
  reponse["postes"] = connues["postes"];

  Json& verifications = reponse["verifications"];
  Json& parPoste = connues["verifications"]["parPoste"];
  ASSERT_NO_FATAL_FAILURE(appliquerChangements(parPoste, verifications["parPoste"], contexte));
  // ordrePostes comes only when it changed, and must then differ from the known order.
  if (verifications.contains("ordrePostes")) {
    ASSERT_NE(verifications["ordrePostes"], connues["verifications"]["ordrePostes"]) << contexte;
  } else {
    verifications["ordrePostes"] = connues["verifications"]["ordrePostes"];
  }
  verifications["parPoste"] = parPoste;
  verifications["liste"] = Json::array();
  // The flat list is each item's points concatenated in ordrePostes order; `at` throws if an
  // ordered item has no entry.
  for (const Json& id : verifications["ordrePostes"]) {
    for (const Json& point : parPoste.at(id.get<std::string>())) {
      verifications["liste"].push_back(point);
    }
  }

  Json& dqe = reponse["dqe"];
  // A null dqe stays null. When none was known before, the maps start empty and the answer must
  // carry postesIncomplets.
  if (!dqe.is_null()) {
    Json connu = connues["dqe"];
    if (connu.is_null()) {
      connu = {{"dqe", {{"montants", Json::object()}, {"sousTotaux", Json::object()}}},
               {"pus", Json::object()},
               {"quantites", Json::object()}};
      ASSERT_TRUE(dqe["dqe"].contains("postesIncomplets")) << contexte;
    }
    // retires lists items dropped from the DQE; they are erased from every map first, and the key
    // itself goes so the rebuilt answer can equal calculProjet's.
    const Json retires = dqe.value("retires", Json::array());
    dqe.erase("retires");
    for (const auto& chemin : {"/dqe/montants"_json_pointer, "/dqe/sousTotaux"_json_pointer,
                               "/pus"_json_pointer, "/quantites"_json_pointer}) {
      for (const Json& id : retires) {
        connu[chemin].erase(id.get<std::string>());
      }
      ASSERT_NO_FATAL_FAILURE(
          appliquerChangements(connu[chemin], dqe[chemin], contexte, /*nulsRetires=*/false));
      dqe[chemin] = connu[chemin];
    }
    // postesIncomplets comes only when it changed.
    if (!dqe["dqe"].contains("postesIncomplets")) {
      dqe["dqe"]["postesIncomplets"] = connu["dqe"]["postesIncomplets"];
    }
  }
  // The rebuilt answer becomes the known figures for the next edit.
  connues = std::move(reponse);
}

TEST(SessionProjet, SuitCalculProjetAChaqueEdition) {
  const int etapes = etapesParProjet();
  // Fixed seeds 1 to 20, so a failure's context names a replayable run.
  for (unsigned graine = 1; graine <= 20; ++graine) {
    Hasard hasard(graine);
    Json projet = projetGenere(hasard);
    const Json ouverture = appelJson(korvane::appel::ouvrirSession(projet.dump()));
    ASSERT_TRUE(ouverture["ok"]) << ouverture;
    const int session = ouverture["resultat"]["session"];
    // The known figures start from a whole calculProjet without its document.
    Json connues = appelJson(korvane::appel::appeler("calculProjet", projet.dump()))["resultat"];
    connues.erase("document");
    Editeur editeur;
    for (int etape = 0; etape < etapes; ++etape) {
      const Json patch = edition(hasard, projet, editeur);
      // The same merge patch goes both to the local copy, from which calculProjet gives the
      // reference, and to the session.
      projet.merge_patch(patch);
      const Json attendu = appelJson(korvane::appel::appeler("calculProjet", projet.dump()));
      const Json obtenu = appelJson(korvane::appel::appliquerSession(session, patch.dump()));
      const std::string contexte = "graine " + std::to_string(graine) + ", étape " +
                                   std::to_string(etape) + ", " + patch.dump();
      ASSERT_EQ(obtenu["ok"], attendu["ok"]) << contexte << "\n" << obtenu.dump();
      if (!attendu["ok"]) {
        // A refused edit must give exactly the same error envelope.
        ASSERT_EQ(obtenu, attendu) << contexte;
        continue;
      }
      // The changes laid over the known figures, the answer is calculProjet's without its
      // document, byte for byte.
      ASSERT_NO_FATAL_FAILURE(appliquerReponse(connues, obtenu["resultat"], contexte));
      Json resultat = attendu["resultat"];
      resultat.erase("document");
      // Compared as dumped text, so key order and number texts must match as well.
      ASSERT_EQ(connues.dump(), resultat.dump()) << contexte;
      // Every fiftieth edit, figuresSession must equal calculProjet's whole answer, document
      // included.
      if (etape % 50 == 49) {
        const Json figures = appelJson(korvane::appel::figuresSession(session));
        ASSERT_EQ(figures.dump(), attendu.dump()) << contexte;
      }
    }
    korvane::appel::fermerSession(session);
  }
}

TEST(SessionProjet, SimuleLaHausseCommeSimulerHausse) {
  // Projects in study, frozen and left out, one of them edited after opening; the company's
  // records are the same for all.
  std::vector<Json> projets;
  Json sessions = Json::array();
  for (unsigned graine = 1; graine <= 4; ++graine) {
    Hasard hasard(graine);
    Json projet = projetGenere(hasard);
    projet["affaire"]["id"] = "A" + std::to_string(graine);
    if (!projets.empty()) {
      // Projects A2 to A4 take A1's resources and parameters, so one set of records serves every
      // simulation.
      projet["ressources"] = projets[0]["ressources"];
      projet["parametres"] = projets[0]["parametres"];
    }
    projet["affaire"]["statut"] =
        std::vector<std::string>{"brouillon", "execution", "perdue", "remise"}[graine - 1];
    const Json ouverte = appelJson(korvane::appel::ouvrirSession(projet.dump()));
    sessions.push_back(ouverte["resultat"]["session"]);
    projets.push_back(std::move(projet));
  }
  const Json edition = {
      {"metre", {{"noeuds", {{idsDuType(projets[0], "ligne")[0], {{"longueur", "9"}}}}}}}};
  projets[0].merge_patch(edition);
  // Only the first session gets the edit; the reference uses the patched project so the two agree
  // only if the session kept the edit.
  korvane::appel::appliquerSession(sessions[0], edition.dump());
  const Json regles = {{{"nature", "materiau"}, {"mot", ""}, {"pourcent", "12"}},
                       {{"nature", "toutes"}, {"mot", ""}, {"pourcent", "3"}}};
  Json simules = Json::array();
  for (const Json& projet : projets) {
    // simulerHausse takes each project's affaire, metre and prix, and the shared records once.
    simules.push_back(
        {{"affaire", projet["affaire"]}, {"metre", projet["metre"]}, {"prix", projet["prix"]}});
  }
  const Json attendu = appelJson(
      korvane::appel::appeler("simulerHausse", Json{{"projets", simules},
                                                    {"ressources", projets[0]["ressources"]},
                                                    {"parametres", projets[0]["parametres"]},
                                                    {"regles", regles}}
                                                   .dump()));
  ASSERT_TRUE(attendu["ok"]) << attendu;
  // Four projects are opened, and the reference answer holds three results.
  ASSERT_EQ(attendu["resultat"].size(), 3U);
  const Json obtenu = appelJson(korvane::appel::simulerHausseSessions(
      Json{{"sessions", sessions}, {"regles", regles}}.dump()));
  EXPECT_EQ(obtenu.dump(), attendu.dump());
  // An unknown session number fails with session_inconnue.
  EXPECT_EQ(appelJson(korvane::appel::simulerHausseSessions(
                Json{{"sessions", {999999}}, {"regles", regles}}.dump()))["erreur"]["code"],
            "session_inconnue");
  // Missing rules are reported by the field name "regles".
  EXPECT_EQ(
      appelJson(korvane::appel::simulerHausseSessions(R"({"sessions":[]})"))["erreur"]["champ"],
      "regles");
  for (const Json& session : sessions) {
    korvane::appel::fermerSession(session);
  }
}

// The needed resources without any price, counted by calculProjet and kept by the session as
// prices come and go.
TEST(SessionProjet, CompteLesRessourcesSansPrix) {
  Json projet = Json::parse(R"({
    "affaire": {"id": "A", "statut": "brouillon"},
    "metre": {"noeuds": {"p": {"type": "poste", "quantiteSaisie": "2"}},
              "enfants": {"racine": ["p"]}},
    "prix": {"postes": {"p": {"source": "ouvrage", "composition": [
      {"id": "c1", "ressourceId": "r1", "quantite": "1", "perte": ""},
      {"id": "c2", "ressourceId": "r2", "quantite": "1", "perte": ""}]}}},
    "ressources": {"ressources": {"r1": {"id": "r1", "nature": "materiau"},
                                  "r2": {"id": "r2", "nature": "materiau"}},
                   "bibliotheques": {"b": {"id": "b", "devise": "XOF", "prix": {}}},
                   "affectations": {"A": "b"}, "ordreBibliotheques": ["b"], "surcharges": {}},
    "parametres": {}, "maintenant": "2025-06-01T00:00:00Z"})");
  const auto sansPrix = [](const Json& reponse) {
    return reponse["resultat"]["parcours"]["sansPrix"].get<int>();
  };
  // Neither r1 nor r2 has a price in b, so two resources lack one.
  EXPECT_EQ(sansPrix(appelJson(korvane::appel::appeler("calculProjet", projet.dump()))), 2);
  const int session =
      appelJson(korvane::appel::ouvrirSession(projet.dump()))["resultat"]["session"];
  // Each patch is checked against a fresh calculProjet of the patched project as well as against
  // the expected count.
  const auto appliquer = [&](const Json& patch) {
    projet.merge_patch(patch);
    const Json obtenu = appelJson(korvane::appel::appliquerSession(session, patch.dump()));
    EXPECT_EQ(sansPrix(obtenu),
              sansPrix(appelJson(korvane::appel::appeler("calculProjet", projet.dump()))));
    return sansPrix(obtenu);
  };
  // Pricing r1 leaves one resource unpriced, overriding r2 leaves none, and removing r1's price
  // brings the count back to one while r2's override still counts.
  EXPECT_EQ(
      appliquer(R"({"ressources":{"bibliotheques":{"b":{"prix":{"r1":{"valeur":"5"}}}}}})"_json),
      1);
  EXPECT_EQ(appliquer(R"({"ressources":{"surcharges":{"A":{"r2":"7"}}}})"_json), 0);
  EXPECT_EQ(appliquer(R"({"ressources":{"bibliotheques":{"b":{"prix":{"r1":null}}}}})"_json), 1);
  korvane::appel::fermerSession(session);
}

TEST(SessionProjet, RefuseCeQuiNeSeLitPas) {
  const auto erreur = [](const std::string& texte) { return appelJson(texte)["erreur"]["code"]; };
  // "[1]" parses but is not an object, while "{" does not parse at all.
  EXPECT_EQ(erreur(korvane::appel::ouvrirSession("[1]")), "entree_invalide");
  EXPECT_EQ(erreur(korvane::appel::ouvrirSession("{")), "json_invalide");
  EXPECT_EQ(erreur(korvane::appel::appliquerSession(999999, "{}")), "session_inconnue");
  // A session opens even on an input lacking its records; figures then report the missing "metre".
  const Json ouverte = appelJson(korvane::appel::ouvrirSession(R"({"affaire":{}})"));
  const int session = ouverte["resultat"]["session"];
  EXPECT_EQ(erreur(korvane::appel::appliquerSession(session, "{")), "json_invalide");
  // The input lacks its records: the door's error for calculProjet, until a patch adds them.
  EXPECT_EQ(appelJson(korvane::appel::figuresSession(session))["erreur"]["champ"], "metre");
  // One patch adds every missing record, and the session answers with the figures.
  const Json mendee = appelJson(korvane::appel::appliquerSession(
      session,
      R"({"metre":{"noeuds":{"p":{"type":"poste","quantiteSaisie":"2"}},"enfants":{"racine":["p"]}},)"
      R"("prix":{"postes":{"p":{"source":"direct","debourse":"10"}}},"ressources":{},)"
      R"("parametres":{},"maintenant":"2025-01-01T00:00:00Z"})"));
  ASSERT_TRUE(mendee["ok"]) << mendee;
  // Two units at a direct cost of 10.
  EXPECT_EQ(mendee["resultat"]["totaux"]["debourse"], "20");
  EXPECT_TRUE(mendee["resultat"]["postes"].contains("p"));
  korvane::appel::fermerSession(session);
  // Once closed, the session's number is unknown.
  EXPECT_EQ(erreur(korvane::appel::figuresSession(session)), "session_inconnue");
}

}  // namespace
