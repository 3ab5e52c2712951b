// The grid state's shape, its dependencies on the page, and what its parts share.
import type { CommandesEdition, EditeurOuvert as EditeurGrille } from "../../commun/grille/edition";
import type { ArbreMetre, NoeudMetre } from "../../enregistrements/metre";
import type { CalculsMetre } from "../calculs";
import type { ContexteCellule, IdColonne } from "../cellules";
import type { Contenu, LigneGrille } from "../lignes";
import type { Cellule } from "../navigation";
import type { ActionMetre, Raison } from "../raisons";

export type EditeurOuvert = EditeurGrille<IdColonne>;

export type Surlignage = "danger" | "accent";

export interface EtatGrille {
  readonly selection: Cellule | undefined;
  readonly editeur: EditeurOuvert | undefined;
  readonly replies: ReadonlySet<string>;
  /** Rows an action under the pointer would touch, and how to show them. */
  readonly surlignage: Surlignage | undefined;
  /** Values the last paste skipped (0 once the notice is gone). */
  readonly ignores: number;
}

export interface DependancesGrille {
  readonly lireArbre: () => ArbreMetre;
  /** Calls back after every change of the tree, whatever its cause. */
  readonly abonnerArbre: (ecouteur: () => void) => () => void;
  readonly appliquer: (change: (arbre: ArbreMetre) => ArbreMetre) => void;
  readonly annuler: () => void;
  readonly retablir: () => void;
  readonly modifiable: () => boolean;
  readonly peutAnnuler: () => boolean;
  readonly peutRetablir: () => boolean;
  readonly calculs: Pick<CalculsMetre, "lireNombre" | "normaliserUnite" | "dimensionsUnite">;
  readonly genererId: () => string;
}

export type ActionDirecte = Exclude<ActionMetre, "importer" | "details" | "supprimer">;

export interface CommandesGrille extends CommandesEdition {
  readonly lignes: () => readonly LigneGrille[];
  readonly contexteCellule: () => ContexteCellule;
  readonly raison: (action: ActionMetre) => Raison | undefined;
  readonly selectionner: (cellule: Cellule | undefined) => void;
  /** Moves the selection by rows and columns, kept inside the grid. */
  readonly deplacerSelection: (lignes: number, colonnes: number) => void;
  readonly texteACopier: () => string;
  readonly coller: (texte: string) => void;
  readonly basculerRepli: (id: string) => void;
  readonly executer: (action: ActionDirecte) => void;
  /** What deleting the selection would remove, when it asks for a confirmation. */
  contenuASupprimer(): { noeud: NoeudMetre; contenu: Contenu } | undefined;
  readonly supprimerSelection: () => void;
  readonly surligner: (surlignage: Surlignage | undefined) => void;
  readonly oublierIgnores: () => void;
  /** Follows the tree while the grid is shown; returns the way to stop. */
  readonly attacher: () => () => void;
}

/** What every part of the grid state works with: the page's dependencies, the store's state and
 * commands, and the readings of the tree the parts share. */
export interface AccesGrille {
  readonly dependances: DependancesGrille;
  readonly get: () => EtatGrille & CommandesGrille;
  readonly set: (changement: Partial<EtatGrille>) => void;
  readonly lignes: () => readonly LigneGrille[];
  readonly contexteCellule: () => ContexteCellule;
  /** The selected row's node, if it still exists. */
  readonly selectionne: () => NoeudMetre | undefined;
}
