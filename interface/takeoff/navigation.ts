// Moving the selected cell inside the take-off grid: the shared move over its columns, from the
// first row's designation when nothing is selected.
import {
  celluleDeplacee as deplacee,
  type Cellule as CelluleGrille,
} from "../commun/grille/navigation";
import { COLONNES, type IdColonne } from "./cellules";
import type { LigneGrille } from "./lignes";

export type Cellule = CelluleGrille<IdColonne>;

const IDS = COLONNES.map((colonne) => colonne.id);

export function celluleDeplacee(
  lignes: readonly LigneGrille[],
  depart: Cellule | undefined,
  decalageLigne: number,
  decalageColonne: number,
): Cellule | undefined {
  return deplacee(lignes, IDS, depart, decalageLigne, decalageColonne, "designation");
}
