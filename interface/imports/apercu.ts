// A read sheet as the wizard shows it: rows by 0-based index (the reader lists only rows that
// hold a cell), cell texts, and bold rows.
import type { FeuilleLue, LigneLue } from "../valeurs/bureautique";

export interface RangeeApercu {
  /** 0-based row index in the sheet. */
  readonly index: number;
  readonly textes: readonly string[];
  /** At least one non-empty cell is bold. */
  readonly gras: boolean;
}

const lignesParIndex = new WeakMap<FeuilleLue, ReadonlyMap<number, LigneLue>>();

function ligneDe(feuille: FeuilleLue, index: number): LigneLue | undefined {
  let parIndex = lignesParIndex.get(feuille);
  if (!parIndex) {
    parIndex = new Map(feuille.lignes.map((ligne) => [ligne.n - 1, ligne]));
    lignesParIndex.set(feuille, parIndex);
  }
  return parIndex.get(index);
}

/** Columns offered: as many as the longest row has cells. */
export function texteCellule(feuille: FeuilleLue, index: number, colonne: number): string {
  return ligneDe(feuille, index)?.cellules[colonne]?.v.trim() ?? "";
}

/** Up to `nombre` rows from `debut`, empty rows included, none past the sheet's last row. */
export function rangeesApercu(
  feuille: FeuilleLue,
  debut: number,
  nombre: number,
): readonly RangeeApercu[] {
  const fin = Math.min(debut + nombre, feuille.lignes.at(-1)?.n ?? 0);
  const rangees: RangeeApercu[] = [];
  for (let index = Math.max(debut, 0); index < fin; index += 1) {
    const cellules = ligneDe(feuille, index)?.cellules ?? [];
    rangees.push({
      index,
      textes: cellules.map((c) => c?.v ?? ""),
      gras: cellules.some((c) => c?.gras === true && c.v.trim() !== ""),
    });
  }
  return rangees;
}
