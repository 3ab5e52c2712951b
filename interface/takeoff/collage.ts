// Pasting a block of text from a spreadsheet into the grid: row i and cell j of the block go to
// the visible row and column at that offset from the selected cell. Values that fall outside the
// grid, on a cell that cannot be edited, or that do not read are skipped and counted; the others
// do not shift.
import type { ChampsNoeud, Modification } from "./arbre";
import type { NoeudMetre } from "../enregistrements/metre";
import {
  COLONNES,
  celluleModifiable,
  champsSaisis,
  estNumerique,
  texteDeCellule,
  type ContexteCellule,
} from "./cellules";
import { convertirCellule, nettoyerNombreColle, type LecteursSaisie } from "./saisie";

/** Rows split at each line break, cells at each tab; one final line break adds no row. */
export function decouperBloc(texte: string): string[][] {
  if (texte === "") return [];
  const sansFin = texte.replace(/\r?\n$/u, "");
  return sansFin.split(/\r?\n/u).map((ligne) => ligne.split("\t"));
}

export interface DemandeCollage {
  readonly texte: string;
  /** The nodes of the visible rows, in display order. */
  readonly lignes: readonly (NoeudMetre | undefined)[];
  readonly depart: { readonly ligne: number; readonly colonne: number };
  readonly contexte: ContexteCellule;
  readonly lecteurs: LecteursSaisie;
}

export interface ResultatCollage {
  /** All the changes, to apply as one recorded change; empty when none remains. */
  readonly modifications: Modification[];
  readonly ignores: number;
}

export function preparerCollage(demande: DemandeCollage): ResultatCollage {
  const { lignes, depart, contexte, lecteurs } = demande;
  const parNoeud = new Map<string, ChampsNoeud>();
  let ignores = 0;
  decouperBloc(demande.texte).forEach((valeurs, i) => {
    const cible = lignes[depart.ligne + i];
    valeurs.forEach((valeur, j) => {
      const colonne = COLONNES[depart.colonne + j]?.id;
      if (!cible || !colonne || !celluleModifiable(contexte, cible, colonne)) {
        ignores += 1;
        return;
      }
      const lu = convertirCellule(
        colonne,
        estNumerique(colonne) ? nettoyerNombreColle(valeur) : valeur,
        lecteurs,
      );
      if (lu === undefined) {
        ignores += 1;
      } else if (lu !== texteDeCellule(cible, colonne)) {
        parNoeud.set(cible.id, { ...parNoeud.get(cible.id), ...champsSaisis(cible, colonne, lu) });
      }
    });
  });
  const modifications = [...parNoeud].map(([id, champs]) => ({ id, champs }));
  return { modifications, ignores };
}
