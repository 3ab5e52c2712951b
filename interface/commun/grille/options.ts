// What the editors' option lists share: the unit sections and the element id of an entry.
import type { Unite } from "../../valeurs/nombres";

export interface SectionUnites {
  /** A unit group, `recentes`, or null for search results. */
  readonly titre: string | null;
  readonly unites: readonly Unite[];
}

/** Element id of a list's entry, for the field's active descendant. */
export const idOption = (liste: string, valeur: string) => `${liste}-${valeur}`;
