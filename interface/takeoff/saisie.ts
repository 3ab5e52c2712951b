// Turning the text of a cell (typed or pasted) into the value its field stores.
import { estNumerique, type IdColonne } from "./cellules";

/** The core's readers the grid needs, reached through the interface's values module. */
export interface LecteursSaisie {
  /** Canonical text of a typed number, "" for a blank text, undefined when it does not read. */
  readonly lireNombre: (texte: string) => string | undefined;
  /** The unit's code when known, else the text trimmed. */
  readonly normaliserUnite: (texte: string) => { code: string; connue: boolean };
}

/** The stored value for a cell's text, or undefined when a number does not read. */
export function convertirSaisie(
  colonne: IdColonne,
  texte: string,
  lecteurs: LecteursSaisie,
): string | undefined {
  if (estNumerique(colonne)) return lecteurs.lireNombre(texte);
  if (colonne === "unite") return lecteurs.normaliserUnite(texte).code;
  return texte.trim();
}

/** Spreadsheets group thousands with spaces (ordinary, no-break or narrow no-break) and write
 * a decimal comma: pasted numbers lose every blank and their first comma becomes a point, as the
 * pricing grid's numeric fields read them. */
export function nettoyerNombreColle(texte: string): string {
  return texte.replace(/\s/gu, "").replace(",", ".");
}
