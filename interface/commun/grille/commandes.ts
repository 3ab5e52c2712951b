// A grid's command run on its state: the part of the keyboard table every grid shares.
import type { CommandeGrille } from "./clavier";

export interface CommandesClavier {
  deplacerSelection(lignes: number, colonnes: number): void;
  selectionner(cellule: undefined): void;
  ouvrirEditeur(): void;
  viderCellule(): void;
}

/** Runs a move, a deselection, an edit or an emptying; history commands are the page's. */
export function executerCommande(
  etat: CommandesClavier,
  commande: Exclude<CommandeGrille, { type: "historique" }>,
): void {
  switch (commande.type) {
    case "deplacer":
      etat.deplacerSelection(commande.lignes, commande.colonnes);
      break;
    case "deselectionner":
      etat.selectionner(undefined);
      break;
    case "editer":
      etat.ouvrirEditeur();
      break;
    case "vider":
      etat.viderCellule();
      break;
  }
}
