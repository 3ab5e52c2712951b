// How a synchronised store is cut into the company's documents, and put back together from
// them. A document is addressed locally by "type|cle"; a content of null means deleted.
import type { StoreApi } from "zustand";
import type { Carte } from "../enregistrements/carte";

/** Contents by composite key, in the order they were produced. */
export type Documents = ReadonlyMap<string, unknown>;

export interface Liaison {
  readonly types: readonly string[];
  /** The store's documents (never null contents). */
  readonly produire: () => Documents;
  /** Replaces the store's content from the documents of its types whose content is not null. */
  readonly remplacer: (documents: Documents) => void;
  readonly vider: () => void;
  /** Calls back on every change of the store; returns the unsubscription. */
  readonly ecouter: (rappel: () => void) => () => void;
}

export function cleComposite(type: string, cle: string): string {
  return `${type}|${cle}`;
}

/** Type and key of a composite key, split at the first "|". */
export function separerCle(composite: string): { type: string; cle: string } {
  const rang = composite.indexOf("|");
  return { type: composite.slice(0, rang), cle: composite.slice(rang + 1) };
}

/** The non-null contents of that type, by key. */
export function contenusDuType(documents: Documents, type: string): Map<string, unknown> {
  const contenus = new Map<string, unknown>();
  for (const [composite, contenu] of documents) {
    const { type: typeDocument, cle } = separerCle(composite);
    if (typeDocument === type && contenu !== null && contenu !== undefined) {
      contenus.set(cle, contenu);
    }
  }
  return contenus;
}

export interface StoreVidable<S> extends StoreApi<S> {
  getState(): S & { vider(): void };
}

/** One document per project, the store's map `champ`; `remplacer` also empties the histories. */
export function liaisonParAffaire<S extends object, T>(
  type: string,
  store: StoreVidable<S>,
  champ: keyof S & string,
  options: {
    readonly remplacer?: (valeurs: Carte<T>) => void;
    readonly charger?: (v: unknown) => T;
  } = {},
): Liaison {
  const charger = options.charger ?? ((valeur: unknown) => valeur as T);
  return {
    types: [type],
    produire: () => {
      const valeurs = store.getState()[champ] as Carte<T>;
      return new Map(
        Object.entries(valeurs).map(([id, valeur]) => [cleComposite(type, id), valeur]),
      );
    },
    remplacer: (documents) => {
      const valeurs: Record<string, T> = {};
      for (const [id, contenu] of contenusDuType(documents, type)) valeurs[id] = charger(contenu);
      if (options.remplacer) options.remplacer(valeurs);
      else store.setState({ [champ]: valeurs } as Partial<S>);
    },
    vider: () => {
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}

/** One document of key `entreprise` for the whole store; absent or null empties the store. */
export function liaisonUnique<S extends object>(
  type: string,
  store: StoreVidable<S>,
  lire: (etat: S) => unknown,
  ecrire: (contenu: unknown) => void,
): Liaison {
  const cle = cleComposite(type, "entreprise");
  return {
    types: [type],
    produire: () => new Map([[cle, lire(store.getState())]]),
    remplacer: (documents) => {
      const contenu = documents.get(cle);
      if (contenu === null || contenu === undefined) store.getState().vider();
      else ecrire(contenu);
    },
    vider: () => {
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}
