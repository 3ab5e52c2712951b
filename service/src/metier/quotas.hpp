#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stockage/base.hpp"

namespace korvane::service {

// What a company may store: each document's JSON text, and all of them together, in bytes.
struct Quotas {
  std::size_t document = std::size_t{16} << 20U;
  std::int64_t organisation = std::int64_t{1} << 30U;
};

// Throws ErreurApi 413 `document_trop_gros` beyond the per-document bound.
void verifierTailleDocument(const Quotas& quotas, std::size_t taille);

// Adds `ecart` bytes (negative when a document shrinks or is deleted) to the company's stored
// volume; throws ErreurApi 507 `quota_depasse` when a growth would pass the company's quota.
// Call under the company's lock.
void ajusterVolume(Connexion& connexion, const std::string& organisationId, std::int64_t ecart,
                   const Quotas& quotas);

}  // namespace korvane::service
