// Shapes of the core's numbers and units as they cross the boundary (decimals as canonical
// text).

export type Dimension = "longueur" | "largeur" | "hauteur";

export type GroupeUnite =
  "longueur" | "surface" | "volume" | "poids" | "capacite" | "unite" | "temps";

export interface Unite {
  code: string;
  groupe: GroupeUnite;
  /** The take-off dimensions a measurement line multiplies, in order. */
  dimensions: Dimension[];
  alias: string[];
}

export interface UniteNormalisee {
  /** The canonical code, or the text trimmed when the unit is unknown. */
  code: string;
  connue: boolean;
}

/** A section of the unit picker: a group, the units used in the project, or search results. */
export interface SectionUnites {
  titre?: GroupeUnite | "recentes";
  /** Unit codes, looked up in the table given by `unites()`. */
  unites: string[];
}

/** An imported cell's text, classified. */
export type ValeurLue =
  | { genre: "vide" }
  | { genre: "pour_memoire" }
  | { genre: "nombre"; valeur: string }
  | { genre: "illisible"; texte: string };
