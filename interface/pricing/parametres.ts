// The company settings store (`parametres`): the ten settings fields at the top level of the
// state, changed only through `modifier`. Fields of the record that this client does not know
// (written by a newer one) are kept aside and written back with it, so an edit here never
// drops them.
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
const CONNUS: ReadonlySet<string> = new Set(CHAMPS);

export interface EtatParametres extends ParametresEntreprise {
  /** The record's top-level fields this client does not know, as read. */
  readonly champsInconnus: Readonly<Record<string, unknown>>;
  /** Replaces the settings with the change's result; nothing when it returns its argument. */
  readonly modifier: (change: (parametres: ParametresEntreprise) => ParametresEntreprise) => void;
  /** The default settings. */
  readonly vider: () => void;
}

type ValeursParametres = Pick<EtatParametres, keyof ParametresEntreprise | "champsInconnus">;

/** The settings record of the store's state: its ten fields and the unknown ones. */
export function parametresDe(etat: ValeursParametres): ParametresEntreprise {
  return { ...etat.champsInconnus, ...champsConnus(etat) };
}

function champsConnus(parametres: ParametresEntreprise): ParametresEntreprise {
  return Object.fromEntries(
    CHAMPS.map((champ) => [champ, parametres[champ]]),
  ) as unknown as ParametresEntreprise;
}

/** The store's state for a settings record: unknown fields set aside. */
export function etatDeParametres(parametres: ParametresEntreprise): ValeursParametres {
  const champsInconnus = Object.fromEntries(
    Object.entries(parametres).filter(([champ]) => !CONNUS.has(champ)),
  );
  return { ...champsConnus(parametres), champsInconnus };
}

export function creerStoreParametres(stockage: Stockage) {
  const options = persistance<EtatParametres, keyof ParametresEntreprise>({
    cle: CLE,
    stockage,
    champs: CHAMPS,
    // a first start saved nothing yet: the defaults, without a word
    charger: (sauve, courant) =>
      Object.keys(sauve).length === 0
        ? courant
        : {
            ...courant,
            ...etatDeParametres(
              lireALaPorte(CLE, "entreprise", sauve, lireParametres) ?? PARAMETRES_DEFAUT,
            ),
          },
  });
  return create<EtatParametres>()(
    persist(
      (set, get) => ({
        ...PARAMETRES_DEFAUT,
        champsInconnus: {},
        modifier: (change) => {
          const actuels = parametresDe(get());
          const nouveaux = change(actuels);
          if (nouveaux !== actuels) set(etatDeParametres(nouveaux));
        },
        vider: () => {
          set({ ...PARAMETRES_DEFAUT, champsInconnus: {} });
        },
      }),
      // the unknown fields are written at the top level of the record, where they were read
      { ...options, partialize: parametresDe },
    ),
  );
}

export const useParametres = creerStoreParametres(stockageApplication);
