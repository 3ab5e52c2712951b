// Moving the selected cell inside a grid of rows (by id) and columns.

export interface Cellule<C extends string = string> {
  readonly ligne: string;
  readonly colonne: C;
}

const index = new WeakMap<readonly { readonly id: string }[], ReadonlyMap<string, number>>();

/** Position of a row among the shown rows, or -1 when it is not shown. */
export function rangDeLigne(lignes: readonly { readonly id: string }[], id: string): number {
  let rangs = index.get(lignes);
  if (!rangs) {
    rangs = new Map(lignes.map((ligne, rang) => [ligne.id, rang]));
    index.set(lignes, rangs);
  }
  return rangs.get(id) ?? -1;
}

const borner = (valeur: number, max: number) => Math.min(Math.max(valeur, 0), max);

/** The cell at that offset, kept inside the grid; without a (shown) selection the move starts
 * from the first row and the given column. */
export function celluleDeplacee<C extends string>(
  lignes: readonly { readonly id: string }[],
  colonnes: readonly C[],
  depart: Cellule<C> | undefined,
  decalageLigne: number,
  decalageColonne: number,
  colonneOrigine: C,
): Cellule<C> | undefined {
  if (lignes.length === 0 || colonnes.length === 0) return undefined;
  const rang = depart ? rangDeLigne(lignes, depart.ligne) : -1;
  const origine = depart && rang >= 0 ? { rang, colonne: depart.colonne } : undefined;
  const rangDepart = origine?.rang ?? 0;
  const colonneDepart = Math.max(colonnes.indexOf(origine?.colonne ?? colonneOrigine), 0);
  const ligne = lignes[borner(rangDepart + decalageLigne, lignes.length - 1)] as { id: string };
  const colonne = colonnes[borner(colonneDepart + decalageColonne, colonnes.length - 1)] as C;
  return { ligne: ligne.id, colonne };
}
