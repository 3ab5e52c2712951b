/*
 * Guards document writes by the caller's role: a `lecteur` is refused outright, and a
 * non-administrator may change the settings document only when the identity derived from it stays
 * the same. Both sides are rebuilt over the same defaults before the comparison, so a stored
 * document that lacks a field and a new one that spells out its default compare equal.
 */
#include "metier/droits.hpp"

#include "metier/erreur.hpp"

namespace korvane::service {
namespace {

// The identity fields of a settings content as the interface reads them: each over its default,
// the `entreprise` record merged one level deep.
nlohmann::json identite(const nlohmann::json& parametres) {
  nlohmann::json resultat{{"entreprise",
                           {{"pays", "CI"},
                            {"identifiants", nlohmann::json::object()},
                            {"nom", ""},
                            {"adresse", ""},
                            {"telephone", ""},
                            {"email", ""},
                            {"identifiantFiscal", ""}}},
                          {"devise", "XOF"},
                          {"tva", "18"}};
  // A null or non-object content (a deletion, or no stored document) yields the bare defaults, so
  // deleting the settings counts as a change only if the stored identity differed from them.
  if (!parametres.is_object()) {
    return resultat;
  }
  if (const auto entreprise = parametres.find("entreprise");
      entreprise != parametres.end() && entreprise->is_object()) {
    // update merges one level only: stored `entreprise` keys replace defaults, missing keys keep
    // them, and a nested object such as `identifiants` is replaced whole.
    resultat["entreprise"].update(*entreprise);
  }
  for (const char* champ : {"devise", "tva"}) {
    if (const auto valeur = parametres.find(champ);
        valeur != parametres.end() && !valeur->is_null()) {
      resultat[champ] = *valeur;
    }
  }
  return resultat;
}

}  // namespace

void exigerEcriture(const Appelant& appelant) {
  if (appelant.role == "lecteur") {
    throw ErreurApi(403, "lecture_seule");
  }
}

void exigerDroitParametres(const Appelant& appelant, const nlohmann::json& stocke,
                           const nlohmann::json& nouveau) {
  if (appelant.role != "admin" && identite(stocke) != identite(nouveau)) {
    throw ErreurApi(403, "reserve_admin");
  }
}

}  // namespace korvane::service
