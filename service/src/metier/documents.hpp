#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "metier/quotas.hpp"
#include "metier/sessions.hpp"
#include "stockage/base.hpp"

namespace korvane::service {

// Throws ErreurApi 400 `type_inconnu` unless the type is one of the interface's stores, and
// `demande_invalide` (`cle`) unless the key is 1 to 200 characters among letters, digits and
// `-._~:@` (neither "." nor "..").
void verifierAdresseDocument(std::string_view type, std::string_view cle);

// One page of GET /documents: the documents of the caller's company written after `depuis`
// (all of them without it), in change order.
struct Page {
  std::size_t documents = 500;                   // at most this many documents
  std::int64_t octets = std::int64_t{8} << 20U;  // and this many bytes of contents, but for
};                                               // a first document larger on its own

// The response of GET /documents as JSON text: {horodatage, suite, documents}. `horodatage` is
// an opaque text: the highest change number among the documents read (or `depuis`), exact with
// several instances because writes of one company commit in number order. `suite` tells that
// more follow: the client asks again from the new marker. The page is chosen from the contents'
// lengths before any content is read, so an answer's memory is bounded whatever the company
// stores. Throws ErreurBase.
std::string listerDocuments(Connexion& connexion, const Appelant& appelant,
                            std::optional<std::int64_t> depuis, const Page& page);

struct Ecriture {
  std::string type;
  std::string cle;
  std::int64_t version = 0;
  nlohmann::json contenu;  // null: deletion
};

// Outcome of a write: the new version, or a conflict with the stored document (absent when
// there is none).
struct ResultatEcriture {
  bool conflit = false;
  std::int64_t version = 0;
  bool existe = false;
  std::optional<std::string> contenu;
};

// Writes one document in the current transaction when `ecriture.version` is the stored one
// (0 for a new document). The same write found already stored one version on (its first attempt
// committed, its answer lost) is a success with that version and writes nothing. Throws ErreurApi
// for refused rights (see droits.hpp) and quotas (see quotas.hpp), and ErreurBase.
ResultatEcriture ecrireDocument(Connexion& connexion, const Appelant& appelant,
                                const Ecriture& ecriture, const Quotas& quotas);

}  // namespace korvane::service
