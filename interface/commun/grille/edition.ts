// The cell editor of a grid: opening on the selected cell, typing, committing (a text that does
// not convert keeps it open, marked invalid), moving after a commit, and emptying a cell. The
// grid says what its cells hold and how a value is stored.
import type { Cellule } from "./navigation";

export interface EditeurOuvert<C extends string = string> {
  readonly ligne: string;
  readonly colonne: C;
  readonly texte: string;
  readonly invalide: boolean;
}

/** What the editor needs to know of a grid's cells. */
export interface ReglesEdition<C extends string> {
  /** Whether the cell exists and may be edited now. */
  modifiable(cellule: Cellule<C>): boolean;
  /** The stored value, to which a committed value is compared. */
  valeur(cellule: Cellule<C>): string;
  /** The text the editor opens with (Enter, F2, double click). */
  texte(cellule: Cellule<C>): string;
  /** The stored value of a committed text; undefined when it does not convert, null when the
   * text cancels the edit. */
  convertir(cellule: Cellule<C>, texte: string): string | null | undefined;
  /** Stores a value that differs from the current one. */
  enregistrer(cellule: Cellule<C>, valeur: string): void;
  /** Whether Delete and Backspace may empty the cell. */
  videable(cellule: Cellule<C>): boolean;
  /** The cell a commit moves to. */
  deplacer(
    depart: Cellule<C> | undefined,
    lignes: number,
    colonnes: number,
  ): Cellule<C> | undefined;
}

export interface EtatEdition<C extends string> {
  readonly selection: Cellule<C> | undefined;
  readonly editeur: EditeurOuvert<C> | undefined;
}

export interface CommandesEdition {
  /** Opens the editor on the selected cell, with its text unless one is given; nothing on a
   * cell that cannot be edited. */
  readonly ouvrirEditeur: (texte?: string) => void;
  readonly saisir: (texte: string) => void;
  /** Closes the editor without saving. */
  readonly abandonnerEdition: () => void;
  /** Stores the editor's text (or the given one); false when it does not convert. */
  readonly validerEdition: (texte?: string) => boolean;
  /** Validates, then moves the selection on success. */
  readonly validerEtDeplacer: (lignes: number, colonnes: number, texte?: string) => boolean;
  readonly viderCellule: () => void;
}

export function commandesEdition<C extends string>(
  regles: ReglesEdition<C>,
  get: () => EtatEdition<C> & { selectionner(cellule: Cellule<C> | undefined): void },
  set: (changement: Partial<EtatEdition<C>>) => void,
): CommandesEdition {
  const enregistrerSiChange = (cellule: Cellule<C>, valeur: string) => {
    if (valeur !== regles.valeur(cellule)) regles.enregistrer(cellule, valeur);
  };

  const validerEdition = (texte?: string): boolean => {
    const { editeur } = get();
    if (!editeur) return true;
    const saisie = texte ?? editeur.texte;
    const cellule = { ligne: editeur.ligne, colonne: editeur.colonne };
    if (!regles.modifiable(cellule)) {
      set({ editeur: undefined });
      return true;
    }
    const valeur = regles.convertir(cellule, saisie);
    if (valeur === undefined) {
      set({ editeur: { ...editeur, texte: saisie, invalide: true } });
      return false;
    }
    set({ editeur: undefined });
    if (valeur !== null) enregistrerSiChange(cellule, valeur);
    return true;
  };

  return {
    ouvrirEditeur: (texte) => {
      const { selection } = get();
      if (!selection || !regles.modifiable(selection)) return;
      set({
        editeur: { ...selection, texte: texte ?? regles.texte(selection), invalide: false },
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
    validerEtDeplacer: (lignes, colonnes, texte) => {
      const { editeur, selection } = get();
      if (!validerEdition(texte)) return false;
      const depart = editeur ? { ligne: editeur.ligne, colonne: editeur.colonne } : selection;
      const cible = regles.deplacer(depart, lignes, colonnes);
      if (cible) get().selectionner(cible);
      return true;
    },
    viderCellule: () => {
      const { selection } = get();
      if (!selection || !regles.modifiable(selection) || !regles.videable(selection)) return;
      const valeur = regles.convertir(selection, "");
      if (typeof valeur === "string") enregistrerSiChange(selection, valeur);
    },
  };
}
