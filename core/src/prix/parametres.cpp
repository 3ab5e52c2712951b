/*
 * Reads company settings over the defaults of a default-built ParametresEntreprise. A field is
 * replaced only when it is present and non-null, so a stored null keeps the default. margeMin and
 * partMainOeuvreMax are read from the nested "diagnostics" object.
 */
#include "korvane/prix/parametres.hpp"

#include <string_view>

namespace korvane::prix {
namespace {

void lireTexte(const Json& objet, std::string_view nom, std::string& cible) {
  if (present(objet, nom)) {
    cible = texteChamp(objet, nom);
  }
}

}  // namespace

ParametresEntreprise lireParametres(const Json& stocke) {
  ParametresEntreprise parametres;
  parametres.k = lirePourcentsK(objetChamp(stocke, "k"), parametres.k);
  lireTexte(stocke, "majorationMateriaux", parametres.majorationMateriaux);
  lireTexte(stocke, "chargesSociales", parametres.chargesSociales);
  lireTexte(stocke, "heuresParJour", parametres.heuresParJour);
  parametres.arrondi = lireArrondi(objetChamp(stocke, "arrondi"));
  lireTexte(stocke, "tva", parametres.tva);
  lireTexte(stocke, "devise", parametres.devise);
  const Json& diagnostics = objetChamp(stocke, "diagnostics");
  lireTexte(diagnostics, "margeMin", parametres.margeMin);
  lireTexte(diagnostics, "partMainOeuvreMax", parametres.partMainOeuvreMax);
  return parametres;
}

}  // namespace korvane::prix
