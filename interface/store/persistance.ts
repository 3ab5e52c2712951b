// Persistence of a store through the local storage: the envelope `{state, version: 0}` under the
// store's key, the persisted fields only, and the store's load rule applied to what was saved.
// Stores are created before the storage is loaded, so each one reads its saved state when
// start-up calls `persist.rehydrate()` (synchronous: the storage answers from memory).
import type { PersistOptions, StorageValue } from "zustand/middleware";
import type { Stockage } from "./stockage";

export interface DefinitionPersistance<S, K extends keyof S & string> {
  readonly cle: string;
  readonly stockage: Stockage;
  /** Fields written; the others (histories, operations) are never written. */
  readonly champs: readonly K[];
  /** Persisted fields that are maps keyed by project, written entry by entry. */
  readonly parAffaire?: readonly K[];
  /** Load rule; by default each saved field of the right kind replaces the initial one. */
  readonly charger?: (sauve: Readonly<Record<string, unknown>>, initial: S) => S;
}

function genre(valeur: unknown): string {
  if (Array.isArray(valeur)) return "liste";
  return valeur === null ? "null" : typeof valeur;
}

/** Puts each saved field over the initial value of the same name, when both are of one kind. */
export function chargementSimple<S>(
  champs: readonly (keyof S & string)[],
  sauve: Readonly<Record<string, unknown>>,
  initial: S,
): S {
  const charge = { ...initial };
  for (const champ of champs) {
    if (champ in sauve && genre(sauve[champ]) === genre(initial[champ])) {
      charge[champ] = sauve[champ] as S[typeof champ];
    }
  }
  return charge;
}

/** Options of Zustand's `persist` for one of the application's stores. */
export function persistance<S, K extends keyof S & string>(
  definition: DefinitionPersistance<S, K>,
): PersistOptions<S, Pick<S, K>> {
  const { cle, stockage, champs, parAffaire = [], charger } = definition;
  return {
    name: cle,
    version: 0,
    skipHydration: true,
    storage: {
      getItem: (nom) => stockage.lireEnveloppe(nom) as StorageValue<Pick<S, K>> | null,
      setItem: (nom, valeur) => {
        stockage.ecrireEnveloppe(nom, valeur, parAffaire);
      },
      removeItem: (nom) => {
        stockage.retirer(nom);
      },
    },
    partialize: (etat) => {
      const persiste = {} as Pick<S, K>;
      for (const champ of champs) persiste[champ] = etat[champ];
      return persiste;
    },
    merge: (sauve, initial) => {
      const champsSauves =
        typeof sauve === "object" && sauve !== null && !Array.isArray(sauve)
          ? (sauve as Record<string, unknown>)
          : {};
      return charger
        ? charger(champsSauves, initial)
        : chargementSimple(champs, champsSauves, initial);
    },
  };
}
