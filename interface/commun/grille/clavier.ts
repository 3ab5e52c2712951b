// The keyboard of an editable grid, as tables from a key press to a command: one for the grid
// itself (no editor open), one for the open editor. Printable characters are not here: they reach
// the grid's hidden field as typed text (input methods included) and open the editor with it.

export type Touche = Pick<KeyboardEvent, "key" | "shiftKey" | "ctrlKey" | "metaKey" | "altKey">;

export type CommandeGrille =
  | { readonly type: "deplacer"; readonly lignes: number; readonly colonnes: number }
  | { readonly type: "deselectionner" }
  | { readonly type: "editer" }
  | { readonly type: "vider" }
  | { readonly type: "historique"; readonly sens: "annuler" | "retablir" };

export type CommandeEditeur =
  | { readonly type: "abandonner" }
  | { readonly type: "valider"; readonly lignes: number; readonly colonnes: number }
  | { readonly type: "option"; readonly sens: 1 | -1 };

const FLECHES: Readonly<Record<string, readonly [number, number]>> = {
  ArrowUp: [-1, 0],
  ArrowDown: [1, 0],
  ArrowLeft: [0, -1],
  ArrowRight: [0, 1],
};

/** The grid's command for a key, or undefined when the key is not the grid's. Left and right
 * are exchanged in a right-to-left layout; Tab is not (it follows the reading order). */
export function commandeGrille(touche: Touche, droiteAGauche: boolean): CommandeGrille | undefined {
  const commande = touche.ctrlKey || touche.metaKey;
  if (commande) {
    if (touche.altKey) return undefined;
    const lettre = touche.key.toLowerCase();
    if (lettre === "z")
      return { type: "historique", sens: touche.shiftKey ? "retablir" : "annuler" };
    if (lettre === "y") return { type: "historique", sens: "retablir" };
    return undefined;
  }
  if (touche.altKey) return undefined;
  const fleche = FLECHES[touche.key];
  if (fleche) {
    const [lignes, colonnes] = fleche;
    return { type: "deplacer", lignes, colonnes: droiteAGauche ? 0 - colonnes || 0 : colonnes };
  }
  switch (touche.key) {
    case "Tab":
      return { type: "deplacer", lignes: 0, colonnes: touche.shiftKey ? -1 : 1 };
    case "Escape":
      return { type: "deselectionner" };
    case "Enter":
    case "F2":
      return { type: "editer" };
    case "Delete":
    case "Backspace":
      return { type: "vider" };
    default:
      return undefined;
  }
}

/** The open editor's command for a key; Up and Down move through the offered options when the
 * editor has some, and are left to the field otherwise. */
export function commandeEditeur(touche: Touche, avecOptions: boolean): CommandeEditeur | undefined {
  switch (touche.key) {
    case "Escape":
      return { type: "abandonner" };
    case "Enter":
      return { type: "valider", lignes: 1, colonnes: 0 };
    case "Tab":
      return { type: "valider", lignes: 0, colonnes: touche.shiftKey ? -1 : 1 };
    case "ArrowDown":
    case "ArrowUp":
      return avecOptions
        ? { type: "option", sens: touche.key === "ArrowDown" ? 1 : -1 }
        : undefined;
    default:
      return undefined;
  }
}

/** What an open editor does with Escape, Enter and Tab. */
export interface ActionsEditeur {
  abandonnerEdition(): void;
  /** False when the text could not be committed (the editor stays open). */
  validerEtDeplacer(lignes: number, colonnes: number, texte?: string): boolean;
}

/** Runs Escape, Enter or Tab on an open editor, wherever the key was received; true when the key
 * was the editor's. The grid takes the focus back once the editor closed. */
export function toucheEditeur(
  touche: Touche,
  actions: ActionsEditeur,
  focaliser: () => void,
  texteImpose?: string,
): boolean {
  const commande = commandeEditeur(touche, false);
  if (commande === undefined) return false;
  if (commande.type === "abandonner") actions.abandonnerEdition();
  else if (
    commande.type === "valider" &&
    !actions.validerEtDeplacer(commande.lignes, commande.colonnes, texteImpose)
  ) {
    return true;
  }
  focaliser();
  return true;
}

/** Whether an element is laid out right to left. */
export function estDroiteAGauche(element: Element | null): boolean {
  return element !== null && getComputedStyle(element).direction === "rtl";
}
