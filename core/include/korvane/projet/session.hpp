#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/dqe/resume.hpp"
#include "korvane/dqe/verifications.hpp"
#include "korvane/prix/besoins.hpp"
#include "korvane/prix/contexte.hpp"
#include "korvane/projet/calcul.hpp"

namespace korvane::projet {

using prix::Json;

// A project kept in the core between edits. It is opened with calculProjet's input
// ({affaire, metre, prix, ressources, parametres, maintenant}) and then receives JSON merge
// patches (RFC 7396) against that input. Each answer holds every member of calculProjet's answer
// for the state reached, exactly as calculProjet gives it, except that the members that grow
// with the project hold what changed since the previous answer:
// - `postes` and `verifications.parPoste`: the entries that changed (null for an item gone, or
//   whose checks are gone);
// - `verifications.liste` is left out (it is the entries of `parPoste` in the order of
//   `ordrePostes`), and `ordrePostes` is there only when it changed;
// - `dqe`'s maps keyed by id (`dqe.montants`, `dqe.sousTotaux`, `pus`, `quantites`): the entries
//   that changed, after `dqe.retires` (when there is one) has removed from all four the ids of the
//   elements gone or turned into another kind; `dqe.postesIncomplets` only when it changed; a
//   `dqe` that was null holds every entry;
// - `document` is left out.
//
// Only what an edit reaches is read and computed again: a line or an item record, its item's
// quantity; an item's pricing, its calculation; an assembly, its items; a resource's price, the
// compositions holding it and their items; a lot's profit, the items under it; K, the rounding or
// the mark-ups, every item's calculation without the take-off; a child list, the take-off's tree
// read again. An item's checks are computed again with its figures, and the old-prices count for
// the resources whose price an edit reaches. The totals, the bill of quantities and the path are
// computed again over the items' kept figures, in calculProjet's order.
class SessionProjet {
 public:
  // Keeps the input and computes its figures. Throws appel::EntreeInvalide when the input is not
  // a JSON object; figures that cannot be computed wait for a patch that mends the input.
  explicit SessionProjet(Json entree);
  SessionProjet(const SessionProjet&) = delete;
  SessionProjet& operator=(const SessionProjet&) = delete;
  SessionProjet(SessionProjet&&) = delete;
  SessionProjet& operator=(SessionProjet&&) = delete;
  ~SessionProjet();

  // calculProjet's answer for the current state, whole. Throws what calculProjet throws for this
  // state (appel::EntreeInvalide).
  [[nodiscard]] Json figures();

  // The input as patched, and the figures of its current state for the computations that read
  // them (the price increase simulation). contexte() throws as figures() does.
  [[nodiscard]] const Json& entree() const { return document_; }
  const prix::ContexteProjet& contexte();

  // Applies the patch and answers with the items whose figures or checks changed since the
  // previous answer. Throws what calculProjet throws for the new state; the patch stays
  // applied and the next answer counts its changes from the last state that was computed.
  Json appliquer(const Json& patch);

 private:
  enum class Genre { lot, poste, ligne };
  // Where a take-off record sits: its element (a line's item) and, for a line, its rank.
  struct Place {
    Genre genre = Genre::lot;
    std::size_t element = 0;
    std::size_t ligne = 0;
  };
  struct Portee;

  void mettreAJour();
  void lireTout(Portee& portee);
  void lireMetre(const Json& patch, Portee& portee);
  void lirePrix(const Json& patch, Portee& portee);
  void lireRessources(const Json& patch, Portee& portee);
  void lireParametres(const Json& patch, Portee& portee);
  Json recalculer(Portee& portee);
  Json verificationsChangees(const Portee& portee);
  void recompterPrixNecessaires(const Portee& portee);
  void placer();
  Json changements(Json postes, const Portee& portee);

  Json document_;
  std::unique_ptr<prix::ContexteProjet> contexte_;  // of the last state computed
  bool aJour_ = false;                              // whether contexte_ follows document_
  std::string deviseProjet_;
  std::string statut_;
  std::int64_t instant_ = 0;                       // of `maintenant`
  std::unordered_map<std::string, Place> places_;  // every record of contexte_'s tree
  // Kept with contexte_: each element's checks, and the old-prices count.
  dqe::VerificationsParElement verifications_;
  prix::PrixNecessaires prixNecessaires_;
  // What the last answer showed, aligned on contexte_'s elements until its structure changes:
  // the items with checks, and the bill of quantities (none when null).
  std::vector<std::size_t> ordreMontre_;
  std::optional<dqe::ResumeDqe> dqeMontre_;
};

}  // namespace korvane::projet
