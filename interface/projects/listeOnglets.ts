// The open project tabs as an immutable list, in opening order.

export const SECTIONS = [
  "apercu",
  "metre",
  "bibliotheque",
  "prix",
  "dqe",
  "offre",
  "situations",
  "budget",
] as const;

export type Section = (typeof SECTIONS)[number];

export const SECTION_DEFAUT: Section = "apercu";

export function estSection(valeur: unknown): valeur is Section {
  return SECTIONS.includes(valeur as Section);
}

export interface Onglet {
  readonly id: string;
  readonly titre: string;
  readonly section?: Section;
}

/** A saved list: entries without a string id and title are dropped; anything else is no list. */
export function lireOnglets(sauve: unknown): Onglet[] | undefined {
  if (!Array.isArray(sauve)) return undefined;
  return sauve.flatMap((entree: unknown): Onglet[] => {
    if (typeof entree !== "object" || entree === null) return [];
    const { id, titre, section } = entree as Record<string, unknown>;
    if (typeof id !== "string" || typeof titre !== "string") return [];
    return [estSection(section) ? { id, titre, section } : { id, titre }];
  });
}

export function ouvrirDans(liste: readonly Onglet[], id: string, titre: string): readonly Onglet[] {
  return liste.some((onglet) => onglet.id === id) ? liste : [...liste, { id, titre }];
}

/** The list without that tab, and the first tab from its place on whose project exists, else the
 * nearest such tab before it. */
export function fermerDans(
  liste: readonly Onglet[],
  id: string,
  existe: (id: string) => boolean = () => true,
): { liste: readonly Onglet[]; voisin: Onglet | undefined } {
  const rang = liste.findIndex((onglet) => onglet.id === id);
  if (rang < 0) return { liste, voisin: undefined };
  const reste = liste.filter((onglet) => onglet.id !== id);
  const ouvert = (onglet: Onglet) => existe(onglet.id);
  const voisin = reste.slice(rang).find(ouvert) ?? reste.slice(0, rang).findLast(ouvert);
  return { liste: reste, voisin };
}

export function avecSection(
  liste: readonly Onglet[],
  id: string,
  section: Section,
): readonly Onglet[] {
  return liste.some((onglet) => onglet.id === id && onglet.section !== section)
    ? liste.map((onglet) => (onglet.id === id ? { ...onglet, section } : onglet))
    : liste;
}

export function seulementExistants(
  liste: readonly Onglet[],
  existe: (id: string) => boolean,
): readonly Onglet[] {
  return liste.every((onglet) => existe(onglet.id))
    ? liste
    : liste.filter((onglet) => existe(onglet.id));
}
