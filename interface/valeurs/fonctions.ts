// The core's calls with their TypeScript types.
import type { Noyau, ReponseNoyau } from "./liaison";

export interface FonctionsNoyau {
  /** Column letters of a 0-based index ("A", …, "Z", "AA"…). */
  lettreColonne(index: number): ReponseNoyau<string>;
  /** 0-based index of column letters, or null when they are not letters. */
  indexColonne(lettres: string): ReponseNoyau<number | null>;
}

export function fonctionsNoyau(noyau: Noyau): FonctionsNoyau {
  return {
    lettreColonne: (index) => noyau.appeler("lettreColonne", { index }),
    indexColonne: (lettres) => noyau.appeler("indexColonne", { lettres }),
  };
}
