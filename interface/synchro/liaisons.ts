// How each synchronised store is cut into the company's documents, and put back together from
// them. A document is addressed locally by "type|cle"; a content of null means deleted.
//
// Public surface: `Documents`, `Liaison`, `cleComposite`, `separerCle`, `liaisonParAffaire`,
// `liaisonUnique`, `liaisonAffaires`, and `LIAISONS` (the application's stores, in saving order).
import type { StoreApi } from "zustand";
import { useAffaires, type EtatAffaires } from "../projects/affaires";
import { type Affaire } from "../enregistrements/affaire";
import type { Carte } from "../enregistrements/carte";
import { useCouts } from "../execution/couts";
import type { ArbreMetre } from "../enregistrements/metre";
import { useMetre } from "../takeoff/metre";
import { useModeles } from "../projects/modeles";
import { type ModeleEntreprise } from "../enregistrements/modeles";
import { chargerParametres, parametresDe, useParametres } from "../pricing/parametres";
import { completerPrixProjet, usePrix } from "../pricing/prix";
import { useRessources } from "../resources/ressources";
import { type EtatRessources } from "../enregistrements/ressources";
import { useSituations } from "../execution/situations";
import { useVersions } from "../pricing/versions";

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

interface StoreVidable<S> extends StoreApi<S> {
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

const ORDRE = cleComposite("affaires-ordre", "liste");

/** One `affaire` per project and the register's order under `affaires-ordre|liste`. */
export function liaisonAffaires(store: StoreVidable<EtatAffaires>): Liaison {
  return {
    types: ["affaire", "affaires-ordre"],
    produire: () => {
      const { affaires, ordre } = store.getState();
      const documents = new Map<string, unknown>(
        Object.entries(affaires).map(([id, affaire]) => [cleComposite("affaire", id), affaire]),
      );
      documents.set(ORDRE, ordre);
      return documents;
    },
    remplacer: (documents) => {
      const affaires = Object.fromEntries(contenusDuType(documents, "affaire")) as Carte<Affaire>;
      const liste = documents.get(ORDRE);
      const rangees = (Array.isArray(liste) ? liste : []).filter(
        (id): id is string => typeof id === "string" && Object.hasOwn(affaires, id),
      );
      const ordre = [...new Set(rangees)];
      for (const id of Object.keys(affaires)) if (!ordre.includes(id)) ordre.push(id);
      store.setState({ affaires, ordre });
    },
    vider: () => {
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}

export const LIAISONS: readonly Liaison[] = [
  liaisonAffaires(useAffaires),
  liaisonParAffaire<ReturnType<typeof useMetre.getState>, ArbreMetre>("metre", useMetre, "metres", {
    remplacer: (valeurs) => {
      useMetre.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("prix", usePrix, "projets", {
    charger: completerPrixProjet,
    remplacer: (valeurs) => {
      usePrix.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("situations", useSituations, "parAffaire"),
  liaisonParAffaire("couts", useCouts, "couts"),
  liaisonParAffaire("versions", useVersions, "versions"),
  liaisonUnique(
    "ressources",
    useRessources,
    (etat) => etat.etat,
    (contenu) => {
      useRessources.getState().remplacer(contenu as EtatRessources);
    },
  ),
  liaisonUnique("parametres", useParametres, parametresDe, (contenu) => {
    const champs = typeof contenu === "object" && contenu !== null ? contenu : {};
    useParametres.setState(chargerParametres(champs as Record<string, unknown>));
  }),
  liaisonUnique(
    "modeles",
    useModeles,
    (etat) => etat.modeles,
    (contenu) => {
      useModeles.setState({
        modeles: Array.isArray(contenu) ? (contenu as ModeleEntreprise[]) : [],
      });
    },
  ),
];
