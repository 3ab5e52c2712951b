// The tab store (`onglets`), persisted under `korvane.onglets`.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { persistance } from "../store/persistance";
import { CLES } from "../commun/preferences";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import {
  avecSection,
  fermerDans,
  lireOnglets,
  ouvrirDans,
  seulementExistants,
  type Onglet,
  type Section,
} from "./listeOnglets";

export interface EtatOnglets {
  readonly onglets: readonly Onglet[];
  /** Adds the project's tab at the end unless it is open. */
  ouvrir: (id: string, titre: string) => void;
  /** Removes the tab; answers the nearest tab whose project exists (`existe`, every project when
   * absent): the first from its place on, else the nearest before it. */
  fermer: (id: string, existe?: (id: string) => boolean) => Onglet | undefined;
  memoriserSection: (id: string, section: Section) => void;
  /** Drops the tabs of projects that no longer exist. */
  retirerAbsents: (existe: (id: string) => boolean) => void;
  vider: () => void;
}

export function creerStoreOnglets(stockage: Stockage) {
  return create<EtatOnglets>()(
    persist(
      (set, get) => {
        const changer = (onglets: readonly Onglet[]) => {
          if (onglets !== get().onglets) set({ onglets });
        };
        return {
          onglets: [],
          ouvrir: (id, titre) => {
            changer(ouvrirDans(get().onglets, id, titre));
          },
          fermer: (id, existe) => {
            const { liste, voisin } = fermerDans(get().onglets, id, existe);
            changer(liste);
            return voisin;
          },
          memoriserSection: (id, section) => {
            changer(avecSection(get().onglets, id, section));
          },
          retirerAbsents: (existe) => {
            changer(seulementExistants(get().onglets, existe));
          },
          vider: () => {
            changer([]);
          },
        };
      },
      persistance<EtatOnglets, "onglets">({
        cle: CLES.onglets,
        stockage,
        champs: ["onglets"],
        charger: (sauve, initial) => {
          const onglets = lireOnglets(sauve.onglets);
          return onglets ? { ...initial, onglets } : initial;
        },
      }),
    ),
  );
}

export const useOnglets = creerStoreOnglets(stockageApplication);
