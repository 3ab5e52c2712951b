// The company settings store (`parametres`): the ten settings fields at the top level of the
// state, changed only through `modifier`.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { persistance } from "../store/persistance";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import {
  lireParametres,
  PARAMETRES_DEFAUT,
  type ParametresEntreprise,
} from "../enregistrements/parametres";
import { lireALaPorte } from "../store/porte";

const CLE = "korvane.parametres.prototype";
const CHAMPS = Object.keys(PARAMETRES_DEFAUT) as (keyof ParametresEntreprise)[];

export interface EtatParametres extends ParametresEntreprise {
  /** Replaces the settings with the change's result; nothing when it returns its argument. */
  readonly modifier: (change: (parametres: ParametresEntreprise) => ParametresEntreprise) => void;
  /** The default settings. */
  readonly vider: () => void;
}

/** The ten settings fields of the store's state. */
export function parametresDe(etat: ParametresEntreprise): ParametresEntreprise {
  return Object.fromEntries(
    CHAMPS.map((champ) => [champ, etat[champ]]),
  ) as unknown as ParametresEntreprise;
}

export function creerStoreParametres(stockage: Stockage) {
  return create<EtatParametres>()(
    persist(
      (set, get) => ({
        ...PARAMETRES_DEFAUT,
        modifier: (change) => {
          const actuels = parametresDe(get());
          const nouveaux = change(actuels);
          if (nouveaux !== actuels) set(parametresDe(nouveaux));
        },
        vider: () => {
          set(PARAMETRES_DEFAUT);
        },
      }),
      persistance<EtatParametres, keyof ParametresEntreprise>({
        cle: CLE,
        stockage,
        champs: CHAMPS,
        // a first start saved nothing yet: the defaults, without a word
        charger: (sauve, courant) =>
          Object.keys(sauve).length === 0
            ? courant
            : {
                ...courant,
                ...parametresDe(
                  lireALaPorte(CLE, "entreprise", sauve, lireParametres) ?? PARAMETRES_DEFAUT,
                ),
              },
      }),
    ),
  );
}

export const useParametres = creerStoreParametres(stockageApplication);
