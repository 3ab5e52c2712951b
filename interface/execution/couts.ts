// The actual costs store (`couts`): the list of each project's cost entries; every change
// touches the project. No undo history.
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreParAffaire } from "../store/parAffaire";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lireCouts, type CoutReel } from "../enregistrements/couts";

const AUCUN_COUT: readonly CoutReel[] = [];

export function creerStoreCouts(stockage: Stockage, registre: Registre) {
  return creerStoreParAffaire(
    {
      cle: "korvane.couts.prototype",
      champ: "couts",
      vide: AUCUN_COUT,
      stockage,
      lireEntree: lireCouts,
    },
    ({ lire, ecrire }) => ({
      /** Stores the change's result and touches the project. */
      appliquer(id: string, change: (couts: readonly CoutReel[]) => readonly CoutReel[]): void {
        ecrire(id, change(lire(id)));
        registre.toucher(id);
      },
    }),
  );
}

export const useCouts = creerStoreCouts(stockageApplication, registreApplication);
