// Stores holding one value per project without undo history (claims, actual costs, tender
// versions): the map is persisted entry by entry, and each store adds its own operations.
import { create } from "zustand";
import type { Lecteur } from "../enregistrements/lecture";
import { persist } from "zustand/middleware";
import { avecEntree, sansEntree, type Carte } from "./cartes";
import { persistance } from "./persistance";
import { lireCarteALaPorte } from "./porte";
import type { Stockage } from "./stockage";

export interface OutilsParAffaire<T> {
  /** The project's value, or the empty value when it has none. */
  readonly lire: (id: string) => T;
  /** Stores the project's value (notifies even when it is the same). */
  readonly ecrire: (id: string, valeur: T) => void;
}

export type EtatParAffaire<C extends string, T, O> = { readonly [K in C]: Carte<T> } & O & {
    /** The project's value, or the empty value when it has none. */
    readonly lire: (id: string) => T;
    /** Removes the project's value. */
    readonly supprimerAffaire: (id: string) => void;
    /** No value for any project. */
    readonly vider: () => void;
  };

export interface DefinitionParAffaire<C extends string, T> {
  readonly cle: string;
  readonly champ: C;
  readonly vide: T;
  readonly stockage: Stockage;
  /** Reader of one saved project entry. */
  readonly lireEntree: Lecteur<T>;
}

export function creerStoreParAffaire<C extends string, T, O>(
  { cle, champ, vide, stockage, lireEntree }: DefinitionParAffaire<C, T>,
  operations: (outils: OutilsParAffaire<T>) => O,
) {
  type Etat = EtatParAffaire<C, T, O>;
  const valeursDe = (etat: Etat) => etat[champ] as Carte<T>;
  const avecValeurs = (valeurs: Carte<T>) => ({ [champ]: valeurs }) as Partial<Etat>;

  return create<Etat>()(
    persist(
      (set, get) => {
        const lire = (id: string) => valeursDe(get())[id] ?? vide;
        const ecrire = (id: string, valeur: T) => {
          set(avecValeurs(avecEntree(valeursDe(get()), id, valeur)));
        };
        return {
          ...avecValeurs({}),
          ...operations({ lire, ecrire }),
          lire,
          supprimerAffaire: (id: string) => {
            const valeurs = sansEntree(valeursDe(get()), id);
            if (valeurs !== valeursDe(get())) set(avecValeurs(valeurs));
          },
          vider: () => {
            set(avecValeurs({}));
          },
        } as Etat;
      },
      persistance<Etat, C & keyof Etat>({
        cle,
        stockage,
        champs: [champ],
        parAffaire: [champ],
        charger: (sauve, initial) =>
          champ in sauve
            ? { ...initial, ...avecValeurs(lireCarteALaPorte(cle, sauve[champ], lireEntree)) }
            : initial,
      }),
    ),
  );
}
