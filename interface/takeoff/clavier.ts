// Keys of the open editor, whether they reach its field or, typed too fast, the grid.
import type { KeyboardEvent } from "react";
import type { StoreGrille } from "./etatGrille";

/** Enter, Tab and Escape as the editor understands them, wherever the key was received. */
export function toucheEditeur(
  evenement: KeyboardEvent,
  grille: StoreGrille,
  focaliser: () => void,
  texteImpose?: string,
): boolean {
  const etat = grille.getState();
  if (evenement.key === "Escape") {
    etat.abandonnerEdition();
  } else if (evenement.key === "Enter") {
    if (!etat.validerEtDeplacer(1, 0, texteImpose)) return true;
  } else if (evenement.key === "Tab") {
    if (!etat.validerEtDeplacer(0, evenement.shiftKey ? -1 : 1, texteImpose)) return true;
  } else {
    return false;
  }
  focaliser();
  return true;
}
