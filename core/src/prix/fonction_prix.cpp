#include "korvane/prix/fonction_prix.hpp"

namespace korvane::prix {

FonctionPrix fonctionPrixMajoree(const EtatRessources& etat, std::string_view projetId,
                                 const PrixProjet& prix, const ParametresEntreprise& parametres) {
  return prixMajores(fonctionPrixProjet(etat, projetId), fonctionNature(etat),
                     prix.majorationMateriaux.value_or(parametres.majorationMateriaux),
                     parametres.chargesSociales);
}

}  // namespace korvane::prix
