/*
 * Enforces a size bound per document and a per-company total, kept as a running byte count in
 * `volumes`.
 */
#include "metier/quotas.hpp"

#include <algorithm>

#include "metier/erreur.hpp"

namespace korvane::service {

void verifierTailleDocument(const Quotas& quotas, std::size_t taille) {
  if (taille > quotas.document) {
    throw ErreurApi(413, "document_trop_gros");
  }
}

void ajusterVolume(Connexion& connexion, const std::string& organisationId, std::int64_t ecart,
                   const Quotas& quotas) {
  // A company that stored documents before volumes were kept starts from their lengths.
  connexion.executer(
      "INSERT INTO volumes (organisation_id, octets) SELECT ?, COALESCE(SUM(LENGTH(contenu)), 0) "
      "FROM documents WHERE organisation_id = ? ON CONFLICT (organisation_id) DO NOTHING",
      {organisationId, organisationId});
  // Read after the seeding insert, so the row exists and `.at(0)` finds it.
  const auto octets = entier(
      connexion.executer("SELECT octets FROM volumes WHERE organisation_id = ?", {organisationId})
          .at(0)[0]);
  // Only growth is refused, so a shrink or a deletion passes even over the quota. For example, at
  // the 1 GiB quota with 1 GiB stored, an ecart of +1 gives 507.
  if (ecart > 0 && octets + ecart > quotas.organisation) {
    throw ErreurApi(507, "quota_depasse");
  }
  // Clamped at 0 so that the total never goes negative.
  connexion.executer("UPDATE volumes SET octets = ? WHERE organisation_id = ?",
                     {std::max<std::int64_t>(0, octets + ecart), organisationId});
}

}  // namespace korvane::service
