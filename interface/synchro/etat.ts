// The synchronisation's status as the frame shows it.
import { create } from "zustand";

export type EtatSynchro =
  | "inactif"
  | "chargement"
  | "enregistrement"
  | "enregistre"
  | "hors_ligne"
  | "erreur"
  | "lecture_seule"
  /** The session no longer works for the company synchronised: nothing is written any more. */
  | "entreprise_changee";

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
