#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "korvane/dqe/resume.hpp"
#include "korvane/prix/besoins.hpp"
#include "korvane/prix/contexte.hpp"
#include "korvane/prix/totaux.hpp"

namespace korvane::projet {

using prix::Json;

// Everything a project view shows, from one state of its records and the current date-time: item
// quantities, costs, K and prices, totals and margin, site costs, the bill of quantities and its
// document model, the checks, the summary, the progress path and the next step. Throws
// appel::EntreeInvalide for a malformed take-off tree or an unreadable `maintenant`; anything that
// cannot be computed comes back marked.
Json calculProjet(const prix::EntreesProjet& entrees, std::string_view maintenant);

// calculProjet's input as the door reads it: the records, then `maintenant`. Throws
// appel::EntreeInvalide for a missing record or a `maintenant` that is not a text.
struct EntreeCalcul {
  prix::EntreesProjet entrees;
  std::string maintenant;
};
EntreeCalcul lireEntreeCalcul(const Json& entree);

// The instant of an ISO 8601 date-time; throws appel::EntreeInvalide naming `maintenant`.
std::int64_t instantMaintenant(std::string_view maintenant);

// Parts of calculProjet's answer, shared with the project session.
// The items in tree order with their quantity and calculation.
std::vector<prix::PosteQuantifie> postesQuantifies(const prix::ContexteProjet& contexte);
// `totaux`: the items' totals and the overall margin.
Json totauxJson(const prix::TotauxPrix& totaux);
// One entry of `postes`: the item's quantity and calculation (an item's element index).
Json posteJson(const prix::ContexteProjet& contexte, std::size_t element);
// `postes`: every item's entry, keyed by id.
Json postesJson(const prix::ContexteProjet& contexte);

// The members of calculProjet's answer whose size grows with the project, which a project
// session sends as changes.
struct MembresCroissants {
  Json postes;
  Json dqe;
  Json verifications;
};

// calculProjet's answer, without `document`, for a project's computed figures, the project's
// status, its bill of quantities and its needed resources' prices, with the members that grow
// given.
Json resultatProjet(const prix::ContexteProjet& contexte, std::string_view statut,
                    const std::optional<dqe::ResumeDqe>& dqe, const prix::BilanPrix& bilan,
                    MembresCroissants membres);

// `dqe`: the bill of quantities' figures (null without a bill).
Json dqeJson(const std::optional<dqe::ResumeDqe>& dqe, const prix::StructureMetre& structure);
// `document`: the bill of quantities' document model (null without a bill).
Json documentJson(const std::optional<dqe::ResumeDqe>& dqe, const prix::StructureMetre& structure);

}  // namespace korvane::projet
