#pragma once

#include <optional>

#include "korvane/dqe/resume.hpp"

namespace korvane::dqe {

// The content of a tender version ({devise, totalHt, lignes}) from the bill of quantities of the
// project as it stands, frozen or not; none when resumeDqe gives none.
std::optional<Json> photographieDqe(const prix::ContexteProjet& contexte);

// The same content from an already computed summary. Never fails.
Json photographie(const ResumeDqe& resume, const prix::StructureMetre& structure);

}  // namespace korvane::dqe
