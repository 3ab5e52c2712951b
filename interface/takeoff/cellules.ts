// The grid's columns and what each cell holds: the field behind it, whether it can be edited,
// and whether it is not applicable (hatched) because of the line's formula or the item's unit.
import type { Dimension } from "../valeurs/nombres";
import { noeud, type ChampsNoeud } from "./arbre";
import { type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";

export type { Dimension };
export const DIMENSIONS: readonly Dimension[] = ["longueur", "largeur", "hauteur"];

export type IdColonne =
  "code" | "designation" | "unite" | "nombre" | Dimension | "formule" | "quantite";

export interface Colonne {
  readonly id: IdColonne;
  /** Width in pixels; the designation's is a minimum, it takes the remaining space. */
  readonly largeur: number;
  readonly numerique: boolean;
}

export const COLONNES: readonly Colonne[] = [
  { id: "code", largeur: 124, numerique: false },
  { id: "designation", largeur: 280, numerique: false },
  { id: "unite", largeur: 60, numerique: false },
  { id: "nombre", largeur: 56, numerique: true },
  { id: "longueur", largeur: 66, numerique: true },
  { id: "largeur", largeur: 66, numerique: true },
  { id: "hauteur", largeur: 66, numerique: true },
  { id: "formule", largeur: 140, numerique: false },
  { id: "quantite", largeur: 150, numerique: true },
];

/** Element id of a cell, for the grid's active descendant. */
export const idCellule = (ligne: string, colonne: IdColonne) => `metre-${ligne}-${colonne}`;

export const INDEX_COLONNE = new Map(COLONNES.map((colonne, index) => [colonne.id, index]));

const NUMERIQUES = new Set(COLONNES.filter((c) => c.numerique).map((c) => c.id));

export function estNumerique(colonne: IdColonne): boolean {
  return NUMERIQUES.has(colonne);
}

export type ChampCellule = keyof ChampsNoeud;

const CHAMPS: Readonly<Record<NoeudMetre["type"], Partial<Record<IdColonne, ChampCellule>>>> = {
  lot: { code: "code", designation: "designation" },
  poste: { code: "code", designation: "designation", unite: "unite", quantite: "quantiteSaisie" },
  ligne: {
    designation: "designation",
    nombre: "nombre",
    longueur: "longueur",
    largeur: "largeur",
    hauteur: "hauteur",
    formule: "formule",
  },
};

export function champDeCellule(cible: NoeudMetre, colonne: IdColonne): ChampCellule | undefined {
  return CHAMPS[cible.type][colonne];
}

/** The stored text behind a cell, empty for a cell without field. */
export function texteDeCellule(cible: NoeudMetre, colonne: IdColonne): string {
  const champ = champDeCellule(cible, colonne);
  const valeur = champ === undefined ? undefined : (cible as unknown as ChampsNoeud)[champ];
  return typeof valeur === "string" ? valeur : "";
}

/** Unit of the item a line measures for (empty when the parent is missing). */
export function uniteDeLigne(arbre: ArbreMetre, cible: NoeudMetre): string {
  const parent = noeud(arbre, cible.parent);
  return parent?.type === "poste" ? parent.unite : "";
}

export type MotifSansObjet = "formule" | "unite";

/** What a node's cells depend on beyond the node: the unit its item is measured in (a line's
 * item, or the item itself) and, for an item, whether it has lines. */
export interface Entourage {
  readonly unite: string;
  readonly aLignes: boolean;
}

export function entourageDe(arbre: ArbreMetre, cible: NoeudMetre): Entourage {
  if (cible.type === "poste") {
    const enfants = arbre.enfants[cible.id] ?? [];
    return {
      unite: cible.unite,
      aLignes: enfants.some((id) => arbre.noeuds[id]?.type === "ligne"),
    };
  }
  return { unite: cible.type === "ligne" ? uniteDeLigne(arbre, cible) : "", aLignes: false };
}

/** Why a line's count or dimension cell does not apply, if it does not. */
export function motifSansObjet(
  entourage: Entourage,
  cible: NoeudMetre,
  colonne: IdColonne,
  dimensionsUnite: (unite: string) => readonly Dimension[],
): MotifSansObjet | undefined {
  if (cible.type !== "ligne") return undefined;
  const dimension = DIMENSIONS.includes(colonne as never);
  if (colonne !== "nombre" && !dimension) return undefined;
  if (cible.formule.trim() !== "") return "formule";
  if (dimension && !dimensionsUnite(entourage.unite).includes(colonne as Dimension)) {
    return "unite";
  }
  return undefined;
}

export interface ContexteCellule {
  readonly arbre: ArbreMetre;
  readonly modifiable: boolean;
  readonly dimensionsUnite: (unite: string) => readonly Dimension[];
}

/** Whether a cell can be edited, from the node and what surrounds it. */
export function modifiableDans(
  modifiable: boolean,
  entourage: Entourage,
  cible: NoeudMetre,
  colonne: IdColonne,
  dimensionsUnite: (unite: string) => readonly Dimension[],
): boolean {
  if (!modifiable || champDeCellule(cible, colonne) === undefined) return false;
  if (cible.type === "poste" && colonne === "quantite") return !entourage.aLignes;
  return motifSansObjet(entourage, cible, colonne, dimensionsUnite) === undefined;
}

export function celluleModifiable(
  contexte: ContexteCellule,
  cible: NoeudMetre,
  colonne: IdColonne,
): boolean {
  const { arbre, modifiable, dimensionsUnite } = contexte;
  return modifiableDans(modifiable, entourageDe(arbre, cible), cible, colonne, dimensionsUnite);
}

/** The fields a committed cell text sets: an item's typed quantity also marks it typed. */
export function champsSaisis(cible: NoeudMetre, colonne: IdColonne, valeur: string): ChampsNoeud {
  const champ = champDeCellule(cible, colonne);
  if (champ === undefined) return {};
  return champ === "quantiteSaisie"
    ? { quantiteSaisie: valeur, origine: "saisie" }
    : { [champ]: valeur };
}
