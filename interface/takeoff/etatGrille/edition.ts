// The cell editor: opening, typing, committing (a number that does not read keeps it open) and
// emptying a cell.
import { modifierNoeuds } from "../arbre";
import { celluleModifiable, champsSaisis, texteDeCellule } from "../cellules";
import { celluleDeplacee } from "../navigation";
import { convertirSaisie } from "../saisie";
import type { AccesGrille, CommandesGrille } from "./types";

type CommandesEdition = Pick<
  CommandesGrille,
  | "ouvrirEditeur"
  | "saisir"
  | "abandonnerEdition"
  | "validerEdition"
  | "validerEtDeplacer"
  | "viderCellule"
>;

export function commandesEdition({
  dependances,
  get,
  set,
  lignes,
  contexteCellule,
  celluleChoisieModifiable,
}: AccesGrille): CommandesEdition {
  const { lireArbre, calculs } = dependances;

  const validerEdition = (texte?: string): boolean => {
    const { editeur } = get();
    if (!editeur) return true;
    const saisie = texte ?? editeur.texte;
    const cible = lireArbre().noeuds[editeur.ligne];
    if (!cible || !celluleModifiable(contexteCellule(), cible, editeur.colonne)) {
      set({ editeur: undefined });
      return true;
    }
    const valeur = convertirSaisie(editeur.colonne, saisie, calculs);
    if (valeur === undefined) {
      set({ editeur: { ...editeur, texte: saisie, invalide: true } });
      return false;
    }
    set({ editeur: undefined });
    if (valeur !== texteDeCellule(cible, editeur.colonne)) {
      const champs = champsSaisis(cible, editeur.colonne, valeur);
      dependances.appliquer((arbre) => modifierNoeuds(arbre, [{ id: cible.id, champs }]));
    }
    return true;
  };

  return {
    ouvrirEditeur: (texte) => {
      const choisie = celluleChoisieModifiable();
      if (!choisie) return;
      const { selection, cible } = choisie;
      set({
        editeur: {
          ...selection,
          texte: texte ?? texteDeCellule(cible, selection.colonne),
          invalide: false,
        },
      });
    },
    saisir: (texte) => {
      const { editeur } = get();
      if (editeur) set({ editeur: { ...editeur, texte, invalide: false } });
    },
    abandonnerEdition: () => {
      set({ editeur: undefined });
    },
    validerEdition,
    validerEtDeplacer: (dLignes, dColonnes, texte) => {
      const { editeur } = get();
      if (!validerEdition(texte)) return false;
      const depart = editeur ? { ligne: editeur.ligne, colonne: editeur.colonne } : get().selection;
      const cible = celluleDeplacee(lignes(), depart, dLignes, dColonnes);
      if (cible) get().selectionner(cible);
      return true;
    },
    viderCellule: () => {
      const choisie = celluleChoisieModifiable();
      if (!choisie) return;
      const { selection, cible } = choisie;
      const valeur = convertirSaisie(selection.colonne, "", calculs) ?? "";
      if (valeur === texteDeCellule(cible, selection.colonne)) return;
      const champs = champsSaisis(cible, selection.colonne, valeur);
      dependances.appliquer((arbre) => modifierNoeuds(arbre, [{ id: cible.id, champs }]));
    },
  };
}
