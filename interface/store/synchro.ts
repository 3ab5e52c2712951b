// The synchronisation of the stores with the company's documents on the service, as the session
// drives it: start for a company, stop with or without emptying, and the status the frame shows.
//
// Until documents are exchanged with the service, the engine here keeps the data on this device:
// a started company shows `hors_ligne` (edits are kept locally, waiting to be saved), or
// `lecture_seule` for a reader; stopping with emptying empties the stores, closes the project tabs
// and records that the device holds no company's data.
//
// Public surface: `EtatSynchro`, `Synchro`, `useSynchro`, `MoteurSynchronisation`,
// `creerMoteurLocal`, `moteurSynchronisation`, `CLE_ORGANISATION_CACHEE`.
import { create } from "zustand";
import { useOnglets } from "../frame/onglets/onglets";
import { viderStoresSynchronises } from "./nettoyage";
import { stockage as stockageApplication, type Stockage } from "./stockage";

export type EtatSynchro =
  | "inactif"
  | "chargement"
  | "enregistrement"
  | "enregistre"
  | "hors_ligne"
  | "erreur"
  | "lecture_seule";

export interface Synchro {
  readonly etat: EtatSynchro;
  /** Conflicts since the company was activated. */
  readonly conflits: number;
  /** Date-time of the last completed save, or null. */
  readonly derniere: string | null;
}

export const useSynchro = create<Synchro>()(() => ({
  etat: "inactif",
  conflits: 0,
  derniere: null,
}));

/** Id of the company whose data the stores hold, or "aucune" after a sign-out. */
export const CLE_ORGANISATION_CACHEE = "korvane.cache.organisation";

export interface MoteurSynchronisation {
  /** Starts for that company (a reader's edits are never saved); never rejects. */
  readonly demarrer: (organisationId: string, lectureSeule: boolean) => Promise<void>;
  /** Stops; with `vider`, every synchronised store is emptied and the tabs closed. */
  readonly arreter: (options: { readonly vider: boolean }) => Promise<void>;
}

export interface DependancesMoteurLocal {
  readonly etat: typeof useSynchro;
  readonly stockage: Stockage;
  readonly viderStores: () => void;
  readonly fermerOnglets: () => void;
}

export function creerMoteurLocal(dependances: DependancesMoteurLocal): MoteurSynchronisation {
  const { etat, stockage } = dependances;
  return {
    demarrer: (_organisationId, lectureSeule) => {
      etat.setState({ etat: lectureSeule ? "lecture_seule" : "hors_ligne", conflits: 0 });
      return Promise.resolve();
    },
    arreter: ({ vider }) => {
      if (vider) {
        dependances.viderStores();
        dependances.fermerOnglets();
        stockage.ecrire(CLE_ORGANISATION_CACHEE, "aucune");
      }
      etat.setState({ etat: "inactif" });
      return Promise.resolve();
    },
  };
}

export const moteurSynchronisation = creerMoteurLocal({
  etat: useSynchro,
  stockage: stockageApplication,
  viderStores: viderStoresSynchronises,
  fermerOnglets: () => {
    useOnglets.getState().vider();
  },
});
