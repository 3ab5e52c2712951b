// The tender versions store (`versions`): each project's versions, oldest first, numbered 1, 2,
// 3… in order of addition; never edited nor removed one by one.
import { creerStoreParAffaire } from "../store/parAffaire";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lireVersions, type VersionOffre } from "../enregistrements/versions";

const AUCUNE_VERSION: readonly VersionOffre[] = [];

export function creerStoreVersions(stockage: Stockage) {
  return creerStoreParAffaire(
    {
      cle: "korvane.versions.prototype",
      champ: "versions",
      vide: AUCUNE_VERSION,
      stockage,
      lireEntree: lireVersions,
    },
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
