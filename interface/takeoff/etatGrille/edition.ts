// The cell editor of the take-off grid: the shared editor over the tree's cells (a number that
// does not read keeps it open; an item's typed quantity is marked typed).
import {
  commandesEdition as editeurGrille,
  type CommandesEdition,
} from "../../commun/grille/edition";
import { modifierNoeuds } from "../arbre";
import { celluleModifiable, champsSaisis, texteDeCellule, type IdColonne } from "../cellules";
import { celluleDeplacee, type Cellule } from "../navigation";
import { convertirCellule } from "../saisie";
import type { AccesGrille } from "./types";

export function commandesEdition({
  dependances,
  get,
  set,
  lignes,
  contexteCellule,
}: AccesGrille): CommandesEdition {
  const { lireArbre, calculs } = dependances;
  const noeudDe = (cellule: Cellule) => lireArbre().noeuds[cellule.ligne];
  const texte = (cellule: Cellule) => {
    const cible = noeudDe(cellule);
    return cible ? texteDeCellule(cible, cellule.colonne) : "";
  };
  return editeurGrille<IdColonne>(
    {
      modifiable: (cellule) => {
        const cible = noeudDe(cellule);
        return cible !== undefined && celluleModifiable(contexteCellule(), cible, cellule.colonne);
      },
      valeur: texte,
      texte,
      convertir: (cellule, saisie) => convertirCellule(cellule.colonne, saisie, calculs),
      enregistrer: (cellule, valeur) => {
        const cible = noeudDe(cellule);
        if (!cible) return;
        const champs = champsSaisis(cible, cellule.colonne, valeur);
        dependances.appliquer((arbre) => modifierNoeuds(arbre, [{ id: cible.id, champs }]));
      },
      videable: () => true,
      deplacer: (depart, dLignes, dColonnes) =>
        celluleDeplacee(lignes(), depart, dLignes, dColonnes),
    },
    get,
    set,
  );
}
