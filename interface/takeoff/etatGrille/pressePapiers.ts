// Copying the selected cell's text and pasting a block from the selected cell on, with the count
// of values the paste skipped.
import { modifierNoeuds } from "../arbre";
import { INDEX_COLONNE, texteDeCellule } from "../cellules";
import { preparerCollage } from "../collage";
import { rangDeLigne } from "../../commun/grille/navigation";
import type { AccesGrille, CommandesGrille } from "./types";

type CommandesPressePapiers = Pick<CommandesGrille, "texteACopier" | "coller" | "oublierIgnores">;

export function commandesPressePapiers({
  dependances,
  get,
  set,
  lignes,
  contexteCellule,
  selectionne,
}: AccesGrille): CommandesPressePapiers {
  return {
    texteACopier: () => {
      const { selection } = get();
      const cible = selectionne();
      return selection && cible ? texteDeCellule(cible, selection.colonne) : "";
    },
    coller: (texte) => {
      const { selection } = get();
      const visibles = lignes();
      const rang = selection ? rangDeLigne(visibles, selection.ligne) : -1;
      if (!selection || rang < 0) return;
      const { noeuds } = dependances.lireArbre();
      const { modifications, ignores } = preparerCollage({
        texte,
        lignes: visibles.map((ligne) => noeuds[ligne.id]),
        depart: { ligne: rang, colonne: INDEX_COLONNE.get(selection.colonne) ?? 0 },
        contexte: contexteCellule(),
        lecteurs: dependances.calculs,
      });
      if (modifications.length > 0) {
        dependances.appliquer((arbre) => modifierNoeuds(arbre, modifications));
      }
      set({ ignores });
    },
    oublierIgnores: () => {
      set({ ignores: 0 });
    },
  };
}
