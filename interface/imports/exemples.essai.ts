// Read sheets written by hand, as the core's reader gives them, for the wizard's tests.
import type { CelluleLue, FeuilleLue } from "../valeurs/bureautique";

/** A sheet from its rows of texts (null for an empty cell, `*` ahead of a bold text). */
export function feuilleLue(
  nom: string,
  lignes: readonly (readonly (string | null)[])[],
  nonLues: { lignes?: number; colonnes?: number } = {},
): FeuilleLue {
  const cellule = (texte: string | null): CelluleLue | null => {
    if (texte === null) return null;
    return texte.startsWith("*") ? { v: texte.slice(1), gras: true } : { v: texte };
  };
  return {
    nom,
    masquee: false,
    nbColonnes: Math.max(0, ...lignes.map((l) => l.length)),
    lignesNonLues: nonLues.lignes ?? 0,
    colonnesNonLues: nonLues.colonnes ?? 0,
    lignes: lignes.flatMap((cellules, index) =>
      cellules.length === 0 ? [] : [{ n: index + 1, cellules: cellules.map(cellule) }],
    ),
  };
}

export const PAGE_DE_GARDE = feuilleLue("Garde", [
  ["*Marché de travaux"],
  [],
  ["Lycée de Korhogo"],
]);

export const BORDEREAU = feuilleLue("DQE", [
  ["*Bordereau des prix"],
  [],
  ["*N°", "*Désignation des ouvrages", "*U", "*Qté", "*Prix unitaire"],
  ["*1", "*Terrassements"],
  ["1.1", "Fouilles en rigole", "m3", "12,5", "4 500"],
  ["1.2", "Remblai", "", "3"],
  [null, "TOTAL LOT 1", null, null, "56 250"],
  ["*2", "*Béton armé"],
  ["2.1", "*Semelles"],
  ["2.1.1", "Béton dosé à 350 kg", "m³", "env. 3"],
  ["2.2", "Poteaux", "m3", "4"],
  [null, "Sous-total 2"],
  [null, "T.V.A. 18 %"],
]);
