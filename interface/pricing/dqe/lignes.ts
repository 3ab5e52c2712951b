// What the DQE page tells about the bill beyond the core's figures: each lot's item counts, the
// status counts and why an item has no amount.
import type { DocumentDqe, FiguresProjet } from "../../valeurs/chiffrage";
import type { LignePoste } from "./document";

export interface EtatDqe {
  readonly postes: number;
  readonly sansMontant: number;
  readonly sansPrix: number;
  readonly sansQuantite: number;
  readonly quantitesNulles: number;
  /** Items of each lot at any depth, by lot id. */
  readonly postesParLot: ReadonlyMap<string, number>;
}

const estNulle = (quantite: string | null) => quantite !== null && Number(quantite) === 0;

export function etatDqe(document: DocumentDqe): EtatDqe {
  const postesParLot = new Map<string, number>();
  const ouverts: string[] = [];
  let postes = 0;
  let sansMontant = 0;
  let sansPrix = 0;
  let sansQuantite = 0;
  let quantitesNulles = 0;
  for (const ligne of document.lignes) {
    if (ligne.genre === "lot") {
      ouverts.push(ligne.id);
      postesParLot.set(ligne.id, 0);
    } else if (ligne.genre === "sousTotal") {
      ouverts.pop();
    } else {
      postes += 1;
      for (const lot of ouverts) postesParLot.set(lot, (postesParLot.get(lot) ?? 0) + 1);
      if (ligne.montant === null) sansMontant += 1;
      if (ligne.pu === null) sansPrix += 1;
      if (ligne.quantite === null) sansQuantite += 1;
      if (estNulle(ligne.quantite)) quantitesNulles += 1;
    }
  }
  return { postes, sansMontant, sansPrix, sansQuantite, quantitesNulles, postesParLot };
}

export const quantiteNulle = (ligne: LignePoste) => estNulle(ligne.quantite);

/** The translation key that explains an item without amount. */
export function raisonSansMontant(ligne: LignePoste, figures: FiguresProjet): string {
  if (ligne.quantite === null) return "dqe.manque.sansQuantite";
  if (figures.postes[ligne.id]?.calcul.kImpossible) return "dqe.manque.kImpossible";
  return "dqe.manque.sansPrix";
}
