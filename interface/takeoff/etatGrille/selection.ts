// The selected cell, the collapsed rows and the highlight, kept on rows that exist.
import { ancetres } from "../lignes";
import { celluleDeplacee, type Cellule } from "../navigation";
import type { AccesGrille, CommandesGrille } from "./types";

type CommandesSelection = Pick<
  CommandesGrille,
  "selectionner" | "deplacerSelection" | "basculerRepli" | "surligner" | "attacher"
>;

export function commandesSelection({
  dependances,
  get,
  set,
  lignes,
}: AccesGrille): CommandesSelection {
  const { lireArbre } = dependances;

  // Selecting a cell inside collapsed rows opens them.
  const selectionner = (cellule: Cellule | undefined) => {
    const { replies, editeur } = get();
    const caches = cellule
      ? ancetres(lireArbre(), cellule.ligne).filter((id) => replies.has(id))
      : [];
    const ouvert =
      editeur && editeur.ligne === cellule?.ligne && editeur.colonne === cellule.colonne;
    set({
      selection: cellule,
      editeur: ouvert ? editeur : undefined,
      ...(caches.length > 0
        ? { replies: new Set([...replies].filter((id) => !caches.includes(id))) }
        : {}),
    });
  };

  return {
    selectionner,
    deplacerSelection: (dLignes, dColonnes) => {
      const cible = celluleDeplacee(lignes(), get().selection, dLignes, dColonnes);
      if (cible) selectionner(cible);
    },
    // Collapsing the row around the selection commits the open editor and selects that row.
    basculerRepli: (id) => {
      const { replies, selection } = get();
      if (replies.has(id)) {
        set({ replies: new Set([...replies].filter((autre) => autre !== id)) });
        return;
      }
      const dedans = selection !== undefined && ancetres(lireArbre(), selection.ligne).includes(id);
      if (dedans && !get().validerEdition()) return;
      set({
        replies: new Set([...replies, id]),
        ...(dedans ? { selection: { ligne: id, colonne: "designation" } } : {}),
      });
    },
    surligner: (surlignage) => {
      set({ surlignage });
    },
    // A selection or an editor whose row is gone (undo of an add, a synchronisation replacing
    // the tree) is dropped, so nothing ever points at a missing node.
    attacher: () =>
      dependances.abonnerArbre(() => {
        const arbre = lireArbre();
        const { selection, editeur } = get();
        const selectionPerdue = selection !== undefined && !(selection.ligne in arbre.noeuds);
        const editeurPerdu = editeur !== undefined && !(editeur.ligne in arbre.noeuds);
        if (selectionPerdue || editeurPerdu) {
          set({
            ...(selectionPerdue ? { selection: undefined, surlignage: undefined } : {}),
            ...(editeurPerdu ? { editeur: undefined } : {}),
          });
        }
      }),
  };
}
