#pragma once

#include <optional>
#include <span>
#include <string>

#include "korvane/dqe/totaux.hpp"
#include "korvane/prix/lecture.hpp"

namespace korvane::dqe {

using prix::Json;

// The VAT fraction of a rate text (an empty rate is 0); throws CalcError for an unreadable rate.
Decimal fractionTva(const std::string& tauxTva);

// The document model (`DocumentDqe`) of computed totals: lots, items and subtotals in
// depth-first order, the recapitulation of the top-level lots and the totals. Never fails.
Json modeleDocument(const StructureMetre& structure, std::span<const ValeursPoste> valeurs,
                    const TotauxDqe& totaux, const std::string& tauxTva, int decimales);

// The document model of a bill of quantities; none when its calculation fails.
std::optional<Json> documentDqe(const StructureMetre& structure,
                                std::span<const ValeursPoste> valeurs, const std::string& tauxTva,
                                int decimales);

}  // namespace korvane::dqe
