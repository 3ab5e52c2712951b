// A company template: a project structure kept for reuse.

export type NoeudModele =
  | {
      readonly type: "lot";
      readonly code: string;
      readonly designation: string;
      readonly installation?: boolean;
      readonly enfants: readonly NoeudModele[];
    }
  | {
      readonly type: "poste";
      readonly code: string;
      readonly designation: string;
      readonly unite: string;
      readonly enfants: readonly [];
    };

export interface ModeleEntreprise {
  readonly id: string;
  readonly nom: string;
  readonly creeLe: string;
  readonly racines: readonly NoeudModele[];
}
