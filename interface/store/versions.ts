// The tender versions store (`versions`): each project's versions, oldest first, numbered 1, 2,
// 3… in order of addition; never edited nor removed one by one.
// Public surface: `VersionOffre`, `LigneVersion`, `creerStoreVersions` and the application's
// `useVersions`.
import { creerStoreParAffaire } from "./parAffaire";
import { stockage as stockageApplication, type Stockage } from "./stockage";

export interface LigneVersion {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly quantite: string | null;
  readonly pu: string | null;
  readonly montant: string | null;
}

export interface VersionOffre {
  readonly id: string;
  readonly numero: number;
  readonly date: string;
  readonly devise: string;
  readonly totalHt: string;
  readonly lignes: readonly LigneVersion[];
}

const AUCUNE_VERSION: readonly VersionOffre[] = [];

export function creerStoreVersions(stockage: Stockage) {
  return creerStoreParAffaire(
    { cle: "korvane.versions.prototype", champ: "versions", vide: AUCUNE_VERSION, stockage },
    ({ lire, ecrire }) => ({
      /** Appends the version with the next number; does not touch the project. */
      ajouter(id: string, version: Omit<VersionOffre, "numero">): void {
        const existantes = lire(id);
        ecrire(id, [...existantes, { ...version, numero: existantes.length + 1 }]);
      },
    }),
  );
}

export const useVersions = creerStoreVersions(stockageApplication);
