// Moving the selected cell inside the grid.
import { COLONNES, INDEX_COLONNE, type IdColonne } from "./cellules";
import type { LigneGrille } from "./lignes";

export interface Cellule {
  readonly ligne: string;
  readonly colonne: IdColonne;
}

const index = new WeakMap<readonly LigneGrille[], ReadonlyMap<string, number>>();

/** Position of a node among the visible rows, or -1 when it is not shown. */
export function rangDeLigne(lignes: readonly LigneGrille[], id: string): number {
  let rangs = index.get(lignes);
  if (!rangs) {
    rangs = new Map(lignes.map((ligne, rang) => [ligne.id, rang]));
    index.set(lignes, rangs);
  }
  return rangs.get(id) ?? -1;
}

const borner = (valeur: number, max: number) => Math.min(Math.max(valeur, 0), max);

/** The cell at that offset, kept inside the grid; without a (visible) selection the move starts
 * from the first row's designation. */
export function celluleDeplacee(
  lignes: readonly LigneGrille[],
  depart: Cellule | undefined,
  decalageLigne: number,
  decalageColonne: number,
): Cellule | undefined {
  if (lignes.length === 0) return undefined;
  const rang = depart ? rangDeLigne(lignes, depart.ligne) : -1;
  const origine: { rang: number; colonne: IdColonne } =
    depart && rang >= 0 ? { rang, colonne: depart.colonne } : { rang: 0, colonne: "designation" };
  const ligne = lignes[borner(origine.rang + decalageLigne, lignes.length - 1)] as LigneGrille;
  const colonne = COLONNES[
    borner((INDEX_COLONNE.get(origine.colonne) ?? 1) + decalageColonne, COLONNES.length - 1)
  ] as (typeof COLONNES)[number];
  return { ligne: ligne.id, colonne: colonne.id };
}
