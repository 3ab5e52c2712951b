/*
 * Keeps the attempt counts in the `tentatives` table: one row per key, holding its window start
 * and count, updated in one write transaction per attempt.
 */
#include "securite/limiteur.hpp"

#include "metier/temps.hpp"

namespace korvane::service {

bool Limiteur::tenter(const std::string& cle) {
  const std::int64_t instant = maintenant();
  const std::int64_t perime = instant - fenetre_.count();
  // Expired keys are dropped now and then, so that the table stays as small as the live keys.
  constexpr std::uint32_t periodePurge = 256;
  // fetch_add returns the previous value, so the first call purges and then every 256th call. The
  // 32-bit counter wraps at a multiple of 256, which keeps that rhythm.
  const bool purger = tentatives_.fetch_add(1) % periodePurge == 0;
  const auto nombre = base_.transaction(Acces::ecriture, [&](Connexion& connexion) {
    if (purger) {
      connexion.executer("DELETE FROM tentatives WHERE debut <= ?", {perime});
    }
    // A new key starts at 1. A key whose window began at or before `perime` restarts at 1 from
    // now. Any other key's count grows. With limit 5, a sixth attempt in the window returns 6 and
    // is refused, yet it is still counted.
    return entier(
        connexion
            .executer("INSERT INTO tentatives (cle, debut, nombre) VALUES (?, ?, 1) "
                      "ON CONFLICT (cle) DO UPDATE SET "
                      "nombre = CASE WHEN tentatives.debut <= ? THEN 1 "
                      "ELSE tentatives.nombre + 1 END, "
                      "debut = CASE WHEN tentatives.debut <= ? THEN ? ELSE tentatives.debut END "
                      "RETURNING nombre",
                      {cle, instant, perime, perime, instant})
            .at(0)[0]);
  });
  return nombre <= limite_;
}

void Limiteur::oublier(const std::string& cle) {
  base_.transaction(Acces::ecriture, [&](Connexion& connexion) {
    connexion.executer("DELETE FROM tentatives WHERE cle = ?", {cle});
  });
}

}  // namespace korvane::service
