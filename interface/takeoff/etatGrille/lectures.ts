// Readings of the tree the grid's parts share, each kept while what it depends on is the same.
import type { ArbreMetre } from "../../enregistrements/metre";
import type { ContexteCellule } from "../cellules";
import { derivationLignes, type LigneGrille } from "../lignes";
import type { AccesGrille, CommandesGrille, DependancesGrille, EtatGrille } from "./types";

export function creerLectures(
  dependances: DependancesGrille,
  get: () => EtatGrille & CommandesGrille,
): Omit<AccesGrille, "dependances" | "get" | "set"> {
  const { lireArbre, calculs } = dependances;
  const deriver = derivationLignes();
  let memo: {
    enfants: ArbreMetre["enfants"];
    replies: ReadonlySet<string>;
    lignes: readonly LigneGrille[];
  } | null = null;
  // Rows follow the child lists: editing a node's fields keeps them as they are.
  const lignes = () => {
    const arbre = lireArbre();
    const { replies } = get();
    if (memo?.enfants !== arbre.enfants || memo.replies !== replies) {
      memo = { enfants: arbre.enfants, replies, lignes: deriver(arbre, replies) };
    }
    return memo.lignes;
  };
  // The same object while the tree and the right to edit are the same, so that rows drawn
  // again for a selection or a typed character are skipped.
  let contexte: ContexteCellule | undefined;
  const contexteCellule = (): ContexteCellule => {
    const arbre = lireArbre();
    const modifiable = dependances.modifiable();
    if (contexte?.arbre !== arbre || contexte.modifiable !== modifiable) {
      contexte = { arbre, modifiable, dimensionsUnite: calculs.dimensionsUnite };
    }
    return contexte;
  };
  const selectionne = () => lireArbre().noeuds[get().selection?.ligne ?? ""];
  return { lignes, contexteCellule, selectionne };
}
