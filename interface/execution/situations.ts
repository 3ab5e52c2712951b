// The progress claims store (`situations`): one claims record per project; every change
// touches the project. No undo history.
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreParAffaire } from "../store/parAffaire";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import {
  DOSSIER_SITUATIONS_VIDE,
  lireDossierSituations,
  type DossierSituations,
} from "../enregistrements/situations";

export function creerStoreSituations(stockage: Stockage, registre: Registre) {
  return creerStoreParAffaire(
    {
      cle: "korvane.situations.prototype",
      champ: "parAffaire",
      vide: DOSSIER_SITUATIONS_VIDE,
      stockage,
      lireEntree: lireDossierSituations,
    },
    ({ lire, ecrire }) => ({
      /** Stores the change's result when it differs, and touches the project. */
      appliquer(id: string, change: (dossier: DossierSituations) => DossierSituations): void {
        const precedent = lire(id);
        const suivant = change(precedent);
        if (suivant === precedent) return;
        ecrire(id, suivant);
        registre.toucher(id);
      },
    }),
  );
}

export const useSituations = creerStoreSituations(stockageApplication, registreApplication);
