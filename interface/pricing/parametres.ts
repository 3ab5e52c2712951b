// The company settings store (`parametres`): the ten settings fields at the top level of the
// state, changed only through `modifier`.
// Public surface: `ParametresEntreprise` and its parts, `PARAMETRES_DEFAUT`, `chargerParametres`
// (the load rule), `creerStoreParametres` and the application's `useParametres`.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { persistance } from "../store/persistance";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { PARAMETRES_DEFAUT, type ParametresEntreprise } from "../enregistrements/parametres";

const CHAMPS = Object.keys(PARAMETRES_DEFAUT) as (keyof ParametresEntreprise)[];

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/** Each saved sub-record over its defaults; each saved scalar kept only when it is a text. */
export function chargerParametres(sauve: Readonly<Record<string, unknown>>): ParametresEntreprise {
  const charge: Record<string, unknown> = {};
  for (const champ of CHAMPS) {
    const defaut = PARAMETRES_DEFAUT[champ];
    const valeur = sauve[champ];
    if (typeof defaut === "object")
      charge[champ] = estObjet(valeur) ? { ...defaut, ...valeur } : defaut;
    else charge[champ] = typeof valeur === "string" ? valeur : defaut;
  }
  return charge as unknown as ParametresEntreprise;
}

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
        cle: "korvane.parametres.prototype",
        stockage,
        champs: CHAMPS,
        charger: (sauve, courant) => ({ ...courant, ...chargerParametres(sauve) }),
      }),
    ),
  );
}

export const useParametres = creerStoreParametres(stockageApplication);
