// Turning the text typed in a cell into the value its field stores, by kind of cell.

/** The core's readers a grid needs, reached through the interface's values module. */
export interface LecteursSaisie {
  /** Canonical text of a typed number, "" for a blank text, undefined when it does not read. */
  readonly lireNombre: (texte: string) => string | undefined;
  /** The unit's code when known, else the text trimmed. */
  readonly normaliserUnite: (texte: string) => { code: string; connue: boolean };
}

export type GenreSaisie = "texte" | "nombre" | "unite";

/** The stored value for a cell's text, or undefined when a number does not read. */
export function convertirSaisie(
  genre: GenreSaisie,
  texte: string,
  lecteurs: LecteursSaisie,
): string | undefined {
  if (genre === "nombre") return lecteurs.lireNombre(texte);
  if (genre === "unite") return lecteurs.normaliserUnite(texte).code;
  return texte.trim();
}
