/*
 * Reads the caller's company record and switches its price-sharing consent. The consent date is
 * kept only while sharing is on.
 */
#include "metier/organisation.hpp"

#include "metier/temps.hpp"

namespace korvane::service {

nlohmann::json lireOrganisation(Connexion& connexion, const Appelant& appelant) {
  const auto ligne = connexion
                         .executer(
                             "SELECT nom, pays, devise, partage_donnees, partage_accorde_le "
                             "FROM organisations WHERE id = ?",
                             {appelant.organisationId})
                         .at(0);
  // The consent date is returned only while sharing is on and a date is stored; otherwise it is
  // JSON null.
  const bool partage = entier(ligne[3]) != 0;
  return {{"organisationId", appelant.organisationId},
          {"nom", *ligne[0]},
          {"pays", *ligne[1]},
          {"devise", *ligne[2]},
          {"partageDonnees", partage},
          {"partageAccordeLe",
           partage && ligne[4] ? nlohmann::json(dateIso(entier(ligne[4]))) : nlohmann::json()}};
}

void changerPartage(Connexion& connexion, const Appelant& appelant, bool partage) {
  exigerAdmin(appelant);
  if (partage) {
    // The `partage_donnees = 0` guard keeps the first consent date when sharing is turned on while
    // it is already on.
    connexion.executer(
        "UPDATE organisations SET partage_donnees = 1, partage_accorde_le = ? "
        "WHERE id = ? AND partage_donnees = 0",
        {maintenant(), appelant.organisationId});
  } else {
    // Turning sharing off clears the date, so a later consent records a new one.
    connexion.executer(
        "UPDATE organisations SET partage_donnees = 0, partage_accorde_le = NULL WHERE id = ?",
        {appelant.organisationId});
  }
}

}  // namespace korvane::service
