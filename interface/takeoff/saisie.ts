// Turning the text of a take-off cell (typed or pasted) into the value its field stores.
import { convertirSaisie, type LecteursSaisie } from "../commun/grille/saisie";
import { estNumerique, type IdColonne } from "./cellules";

export type { LecteursSaisie };

/** The stored value for a cell's text, or undefined when a number does not read. */
export function convertirCellule(
  colonne: IdColonne,
  texte: string,
  lecteurs: LecteursSaisie,
): string | undefined {
  const genre = estNumerique(colonne) ? "nombre" : colonne === "unite" ? "unite" : "texte";
  return convertirSaisie(genre, texte, lecteurs);
}

/** Thousands grouped by threes with a comma or a point, after an optional sign. */
const MILLIERS = {
  ",": /^[+-]?\d{1,3}(?:,\d{3})+$/u,
  ".": /^[+-]?\d{1,3}(?:\.\d{3})+$/u,
} as const;

/** Spreadsheets group thousands with spaces (ordinary, no-break or narrow no-break), commas or
 * points, and write decimals after a comma or a point. Pasted numbers lose every blank; when both
 * a comma and a point appear, the last one marks the decimals and the other groups thousands; the
 * same mark repeated groups thousands; a single comma marks the decimals. A grouping that is not
 * by threes is left as it stands, for the core's reader to refuse. */
export function nettoyerNombreColle(texte: string): string {
  const serre = texte.replace(/\s/gu, "");
  const virgule = serre.lastIndexOf(",");
  const point = serre.lastIndexOf(".");
  if (virgule >= 0 && point >= 0) {
    const fin = Math.max(virgule, point);
    const entier = serre.slice(0, fin);
    const groupe = point > virgule ? "," : ".";
    if (!MILLIERS[groupe].test(entier)) return serre;
    return `${entier.replaceAll(groupe, "")}.${serre.slice(fin + 1)}`;
  }
  const marque = virgule >= 0 ? "," : ".";
  if (serre.indexOf(marque) !== serre.lastIndexOf(marque) && MILLIERS[marque].test(serre)) {
    return serre.replaceAll(marque, "");
  }
  return serre.replace(",", ".");
}
