/*
 * Adds the fixed security headers to an answer, choosing the content policy by whether the path is
 * under /api.
 */
#include "http/entetes_securite.hpp"

namespace korvane::service {

void ajouterEntetesSecurite(const Requete& requete, Reponse& reponse, bool https) {
  const bool api = requete.chemin == "/api" || requete.chemin.starts_with("/api/");
  reponse.entete("Content-Security-Policy", api ? politiqueApi : politiqueInterface);
  reponse.entete("X-Content-Type-Options", "nosniff");
  reponse.entete("X-Frame-Options", "DENY");
  reponse.entete("Referrer-Policy", "same-origin");
  if (https) {
    // 31536000 seconds is 365 days.
    reponse.entete("Strict-Transport-Security", "max-age=31536000");
  }
}

}  // namespace korvane::service
