// Stores holding one value per project with an undo history per project (take-off, pricing).
// A change is refused while the register says the project is not editable; every accepted
// change is one undo step and touches the project. Histories live only in memory.
import { create } from "zustand";
import type { Lecteur } from "../enregistrements/lecture";
import { persist } from "zustand/middleware";
import { avecEntree, sansEntree, type Carte } from "./cartes";
import { annuler, enregistrer, retablir, HISTORIQUE_VIDE, type Historique } from "./historique";
import { persistance } from "./persistance";
import { lireCarteALaPorte } from "./porte";
import type { Registre } from "./registre";
import type { Stockage } from "./stockage";

export interface OperationsHistorisees<T> {
  /** The project's value, or the empty value when it has none. */
  readonly lire: (id: string) => T;
  /** Recorded change; silently refused when the project is not editable. */
  readonly appliquer: (id: string, change: (valeur: T) => T) => void;
  /** Silently refused when the project is not editable; nothing happens without history. */
  readonly annuler: (id: string) => void;
  /** Silently refused when the project is not editable; nothing happens without undone values. */
  readonly retablir: (id: string) => void;
  readonly peutAnnuler: (id: string) => boolean;
  readonly peutRetablir: (id: string) => boolean;
  /** Stores the value only when the project has none yet: no history, no touch. */
  readonly initialiser: (id: string, valeur: T) => void;
  readonly viderHistorique: (id: string) => void;
  /** Removes the project's value and history. */
  readonly supprimerAffaire: (id: string) => void;
  /** Replaces every project's value (synchronisation) and empties every history. */
  readonly remplacer: (valeurs: Carte<T>) => void;
  /** No value, no history. */
  readonly vider: () => void;
}

type Valeurs<C extends string, T> = { readonly [K in C]: Carte<T> };

export type EtatHistorise<C extends string, T> = Valeurs<C, T> & {
  readonly historiques: Carte<Historique<T>>;
} & OperationsHistorisees<T>;

export interface DefinitionHistorise<C extends string, T> {
  readonly cle: string;
  readonly champ: C;
  readonly vide: T;
  readonly stockage: Stockage;
  readonly registre: Registre;
  /** Reader of one saved project entry. */
  readonly lireEntree: Lecteur<T>;
}

export function creerStoreHistorise<C extends string, T>(definition: DefinitionHistorise<C, T>) {
  const { cle, champ, vide, stockage, registre, lireEntree } = definition;
  type Etat = EtatHistorise<C, T>;
  const valeursDe = (etat: Etat) => etat[champ] as Carte<T>;
  const avecValeurs = (valeurs: Carte<T>) => ({ [champ]: valeurs }) as Valeurs<C, T>;

  return create<Etat>()(
    persist(
      (set, get) => {
        const historique = (id: string): Historique<T> => get().historiques[id] ?? HISTORIQUE_VIDE;
        const deplacer = (id: string, sens: typeof annuler) => {
          if (!registre.estModifiable(id)) return;
          const etat = get();
          const deplacement = sens(historique(id), etat.lire(id));
          if (deplacement === undefined) return;
          set({
            ...avecValeurs(avecEntree(valeursDe(etat), id, deplacement.valeur)),
            historiques: avecEntree(etat.historiques, id, deplacement.historique),
          } as Partial<Etat>);
          registre.toucher(id);
        };
        const operations: OperationsHistorisees<T> = {
          lire: (id) => valeursDe(get())[id] ?? vide,
          appliquer: (id, change) => {
            if (!registre.estModifiable(id)) return;
            const etat = get();
            const precedente = etat.lire(id);
            const suivante = change(precedente);
            if (suivante === precedente) return;
            set({
              ...avecValeurs(avecEntree(valeursDe(etat), id, suivante)),
              historiques: avecEntree(
                etat.historiques,
                id,
                enregistrer(historique(id), precedente),
              ),
            } as Partial<Etat>);
            registre.toucher(id);
          },
          annuler: (id) => {
            deplacer(id, annuler);
          },
          retablir: (id) => {
            deplacer(id, retablir);
          },
          peutAnnuler: (id) => historique(id).passe.length > 0,
          peutRetablir: (id) => historique(id).futur.length > 0,
          initialiser: (id, valeur) => {
            const valeurs = valeursDe(get());
            if (Object.hasOwn(valeurs, id)) return;
            set(avecValeurs(avecEntree(valeurs, id, valeur)) as Partial<Etat>);
          },
          viderHistorique: (id) => {
            const historiques = sansEntree(get().historiques, id);
            if (historiques !== get().historiques) set({ historiques } as Partial<Etat>);
          },
          supprimerAffaire: (id) => {
            const etat = get();
            const valeurs = sansEntree(valeursDe(etat), id);
            const historiques = sansEntree(etat.historiques, id);
            if (valeurs === valeursDe(etat) && historiques === etat.historiques) return;
            set({ ...avecValeurs(valeurs), historiques } as Partial<Etat>);
          },
          remplacer: (valeurs) => {
            set({ ...avecValeurs(valeurs), historiques: {} } as Partial<Etat>);
          },
          vider: () => {
            set({ ...avecValeurs({}), historiques: {} } as Partial<Etat>);
          },
        };
        return { ...avecValeurs({}), historiques: {}, ...operations };
      },
      persistance<Etat, C & keyof Etat>({
        cle,
        stockage,
        champs: [champ],
        parAffaire: [champ],
        charger: (sauve, initial) => {
          if (!(champ in sauve)) return initial;
          return { ...initial, ...avecValeurs(lireCarteALaPorte(cle, sauve[champ], lireEntree)) };
        },
      }),
    ),
  );
}
