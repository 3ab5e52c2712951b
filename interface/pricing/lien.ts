// How an item stands towards its library assembly: following it, with its own project copy,
// linked to an assembly since deleted, or without one; and whether the library changed since
// the copy was made.
import type { PrixPoste } from "../enregistrements/prix";
import type { LigneComposition, Ouvrage } from "../enregistrements/ressources";

export type EtatLien = "lie" | "modifie" | "ouvrage_supprime" | "sans_ouvrage";

export function etatLien(poste: PrixPoste, ouvrage: Ouvrage | undefined): EtatLien {
  if (poste.composition !== null) return "modifie";
  if (poste.ouvrageId === null) return "sans_ouvrage";
  return ouvrage ? "lie" : "ouvrage_supprime";
}

/** The lines' resources, quantities and waste in order, as JSON text without spaces. */
export function empreinteComposition(lignes: readonly LigneComposition[]): string {
  return JSON.stringify(lignes.map((ligne) => [ligne.ressourceId, ligne.quantite, ligne.perte]));
}

export function nouvelleVersionDisponible(poste: PrixPoste, ouvrage: Ouvrage | undefined) {
  return (
    poste.composition !== null &&
    ouvrage !== undefined &&
    poste.empreinteOrigine !== empreinteComposition(ouvrage.lignes)
  );
}
