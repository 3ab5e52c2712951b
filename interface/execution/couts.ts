// The actual costs store (`couts`): the list of each project's cost entries; every change
// touches the project. No undo history.
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreParAffaire } from "../store/parAffaire";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lireCouts, type CoutReel } from "../enregistrements/couts";
import { avecCoutModifie, avecCouts, sansCout } from "./budget/saisieCout";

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
    ({ lire, ecrire }) => {
      /** Stores the change's result when it differs, and touches the project. */
      const appliquer = (
        id: string,
        change: (couts: readonly CoutReel[]) => readonly CoutReel[],
      ): void => {
        const precedents = lire(id);
        const suivants = change(precedents);
        if (suivants === precedents) return;
        ecrire(id, suivants);
        registre.toucher(id);
      };
      return {
        appliquer,
        /** Entries checked by `verifierCout`, added together (a pasted block is one change). */
        ajouter: (id: string, couts: readonly CoutReel[]): void => {
          appliquer(id, (courants) => avecCouts(courants, couts));
        },
        modifier: (id: string, cout: CoutReel): void => {
          appliquer(id, (courants) => avecCoutModifie(courants, cout));
        },
        supprimer: (id: string, coutId: string): void => {
          appliquer(id, (courants) => sansCout(courants, coutId));
        },
      };
    },
  );
}

export const useCouts = creerStoreCouts(stockageApplication, registreApplication);
