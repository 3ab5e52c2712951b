#pragma once

#include <string>

#include "korvane/appel/registre.hpp"

namespace korvane::documents {

// A file the readers refuse: its code (archive_illisible, archive_trop_grande,
// archive_trop_d_entrees, archive_taux_compression, chemin_hors_archive, xml_illisible,
// xml_doctype, xml_trop_profond, format_xls, format_inconnu) and a French message. The door
// answers it as any refused call: {"ok":false,"erreur":{"code","message"}}.
class ErreurDocument : public appel::ErreurAppel {
 public:
  using appel::ErreurAppel::ErreurAppel;
};

}  // namespace korvane::documents
