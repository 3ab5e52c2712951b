// How a synchronised store is cut into the company's documents, and put back together from
// them. A document is addressed locally by "type|cle"; a content of null means deleted.
import type { StoreApi } from "zustand";
import type { Carte } from "../enregistrements/carte";
import type { Lecteur } from "../enregistrements/lecture";
import { empreinte } from "../store/empreinte";
import { lireALaPorte } from "../store/porte";

/** Contents by composite key, in the order they were produced. */
export type Documents = ReadonlyMap<string, unknown>;

export interface Liaison {
  readonly types: readonly string[];
  /** The store's documents (never null contents). */
  readonly produire: () => Documents;
  /** Replaces the store's content from the documents of its types whose content is not null. */
  readonly remplacer: (documents: Documents) => void;
  /** What the store would make of that document, without a word; undefined when it would drop
   * it. */
  readonly lire: (cle: string, contenu: unknown) => unknown;
  readonly vider: () => void;
  /** Calls back on every change of the store; returns the unsubscription. */
  readonly ecouter: (rappel: () => void) => () => void;
}

/** A reader's report nobody reads. */
export const sansMot = (): void => undefined;

export function cleComposite(type: string, cle: string): string {
  return `${type}|${cle}`;
}

/** Type and key of a composite key, split at the first "|". */
export function separerCle(composite: string): { type: string; cle: string } {
  const rang = composite.indexOf("|");
  return { type: composite.slice(0, rang), cle: composite.slice(rang + 1) };
}

/** The non-null contents of that type, by key. */
function contenusDuType(documents: Documents, type: string): Map<string, unknown> {
  const contenus = new Map<string, unknown>();
  for (const [composite, contenu] of documents) {
    const { type: typeDocument, cle } = separerCle(composite);
    if (typeDocument === type && contenu !== null && contenu !== undefined) {
      contenus.set(cle, contenu);
    }
  }
  return contenus;
}

/** Documents that a store's reader repaired or dropped, as they came. While the store still
 * holds what it held right after reading them, they go back to the service as they came: this
 * client never rewrites nor deletes what an older or newer one wrote until it is edited here. */
export class DocumentsRecus {
  #recus = new Map<string, { brut: unknown; lu: unknown; tenu: unknown }>();

  /** The readable documents of `type`, by key, each read once per content received; `actuels`
   * are the store's documents, whose very contents need no second reading. */
  lire<T>(
    type: string,
    documents: Documents,
    lire: Lecteur<T>,
    actuels: Documents,
  ): Map<string, T> {
    const suivants = new Map<string, { brut: unknown; lu: unknown; tenu: unknown }>();
    const valeurs = new Map<string, T>();
    for (const [cle, brut] of contenusDuType(documents, type)) {
      const composite = cleComposite(type, cle);
      const precedent = this.#recus.get(composite);
      let lu: T | undefined;
      if (precedent !== undefined && precedent.brut === brut) {
        suivants.set(composite, precedent);
        lu = precedent.lu as T | undefined;
      } else if (actuels.get(composite) === brut) {
        lu = brut as T;
      } else {
        lu = lireALaPorte(type, cle, brut, lire);
        if (lu !== brut) suivants.set(composite, { brut, lu, tenu: undefined });
      }
      if (lu !== undefined) valeurs.set(cle, lu);
    }
    this.#recus = suivants;
    return valeurs;
  }

  /** Notes what the store holds once it took what was read. */
  noterTenus(produits: Documents): void {
    for (const [cle, recu] of this.#recus) recu.tenu = produits.get(cle);
  }

  /** The store's documents, with the ones received that it still holds as taken put back as
   * they came. */
  produire(produits: Map<string, unknown>): Map<string, unknown> {
    for (const [cle, { brut, tenu }] of this.#recus) {
      const actuel = produits.get(cle);
      const inchange =
        actuel === tenu ||
        (actuel !== undefined && tenu !== undefined && empreinte(actuel) === empreinte(tenu));
      if (inchange) produits.set(cle, brut);
    }
    return produits;
  }

  oublier(): void {
    this.#recus = new Map();
  }
}

export interface StoreVidable<S> extends StoreApi<S> {
  getState(): S & { vider(): void };
}

/** One document per project, the store's map `champ`, each read by `lire` as it enters;
 * `remplacer` also empties the histories. */
export function liaisonParAffaire<S extends object, T>(
  type: string,
  store: StoreVidable<S>,
  champ: keyof S & string,
  options: {
    readonly lire: Lecteur<T>;
    readonly remplacer?: (valeurs: Carte<T>) => void;
  },
): Liaison {
  const recus = new DocumentsRecus();
  const documentsDuStore = () => {
    const valeurs = store.getState()[champ] as Carte<T>;
    return new Map<string, unknown>(
      Object.entries(valeurs).map(([id, valeur]) => [cleComposite(type, id), valeur]),
    );
  };
  return {
    types: [type],
    produire: () => recus.produire(documentsDuStore()),
    lire: (_cle, contenu) => options.lire(contenu, sansMot),
    remplacer: (documents) => {
      const lues = recus.lire(type, documents, options.lire, documentsDuStore());
      const valeurs: Record<string, T> = Object.fromEntries(lues);
      if (options.remplacer) options.remplacer(valeurs);
      else store.setState({ [champ]: valeurs } as Partial<S>);
      recus.noterTenus(documentsDuStore());
    },
    vider: () => {
      recus.oublier();
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}

/** One document of key `entreprise` for the whole store, read by `lire` as it enters; absent,
 * null or unreadable, it empties the store. */
export function liaisonUnique<S extends object, T>(
  type: string,
  store: StoreVidable<S>,
  document: {
    readonly produire: (etat: S) => unknown;
    readonly lire: Lecteur<T>;
    readonly ecrire: (valeur: T) => void;
  },
): Liaison {
  const cle = cleComposite(type, "entreprise");
  const recus = new DocumentsRecus();
  const documentsDuStore = () => new Map([[cle, document.produire(store.getState())]]);
  return {
    types: [type],
    produire: () => recus.produire(documentsDuStore()),
    lire: (_cle, contenu) => document.lire(contenu, sansMot),
    remplacer: (documents) => {
      const valeur = recus
        .lire(type, documents, document.lire, documentsDuStore())
        .get("entreprise");
      if (valeur === undefined) store.getState().vider();
      else document.ecrire(valeur);
      recus.noterTenus(documentsDuStore());
    },
    vider: () => {
      recus.oublier();
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}
