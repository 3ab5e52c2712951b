// The company templates store (`modeles`): project structures kept for reuse; templates are
// added and deleted, never edited.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { persistance } from "../store/persistance";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lireModeles, type ModeleEntreprise } from "../enregistrements/modeles";
import { lireALaPorte } from "../store/porte";

const CLE = "korvane.modeles.prototype";

export interface EtatModeles {
  readonly modeles: readonly ModeleEntreprise[];
  readonly ajouter: (modele: ModeleEntreprise) => void;
  /** Removes the template with that id; nothing for an unknown id. */
  readonly supprimer: (id: string) => void;
  readonly vider: () => void;
}

export function creerStoreModeles(stockage: Stockage) {
  return create<EtatModeles>()(
    persist(
      (set, get) => ({
        modeles: [],
        ajouter: (modele) => {
          set({ modeles: [...get().modeles, modele] });
        },
        supprimer: (id) => {
          const modeles = get().modeles.filter((modele) => modele.id !== id);
          if (modeles.length !== get().modeles.length) set({ modeles });
        },
        vider: () => {
          set({ modeles: [] });
        },
      }),
      persistance<EtatModeles, "modeles">({
        cle: CLE,
        stockage,
        champs: ["modeles"],
        charger: (sauve, initial) => ({
          ...initial,
          modeles:
            ("modeles" in sauve
              ? lireALaPorte(CLE, "modeles", sauve.modeles, lireModeles)
              : undefined) ?? initial.modeles,
        }),
      }),
    ),
  );
}

export const useModeles = creerStoreModeles(stockageApplication);
