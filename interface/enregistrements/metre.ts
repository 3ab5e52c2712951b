// The take-off tree's records: lots, items and measurement lines, kept in two maps (nodes by id,
// child lists by parent id) under the root `racine`.

export const RACINE = "racine";

export type TypeNoeud = "lot" | "poste" | "ligne";
export type Origine = "saisie" | "importee";
export type Prestation = "fourni_pose" | "fourniture" | "pose";
export type NatureQuantite = "presumee" | "forfaitaire";

interface NoeudCommun {
  readonly id: string;
  readonly parent: string;
  readonly designation: string;
}

export interface Lot extends NoeudCommun {
  readonly type: "lot";
  readonly code: string;
  readonly installation?: boolean;
}

export interface Poste extends NoeudCommun {
  readonly type: "poste";
  readonly code: string;
  readonly unite: string;
  readonly quantiteSaisie: string;
  readonly origine: Origine;
  readonly referencePlan: string;
  readonly note: string;
  readonly prestation?: Prestation;
  readonly natureQuantite?: NatureQuantite;
}

export interface LigneMetre extends NoeudCommun {
  readonly type: "ligne";
  readonly deduction: boolean;
  readonly nombre: string;
  readonly longueur: string;
  readonly largeur: string;
  readonly hauteur: string;
  readonly formule: string;
  readonly referencePlan: string;
  readonly note: string;
}

export type NoeudMetre = Lot | Poste | LigneMetre;

export interface ArbreMetre {
  readonly noeuds: Readonly<Record<string, NoeudMetre>>;
  readonly enfants: Readonly<Record<string, readonly string[]>>;
}

export const ARBRE_VIDE: ArbreMetre = { noeuds: {}, enfants: { [RACINE]: [] } };
