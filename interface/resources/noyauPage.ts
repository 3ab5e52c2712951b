// The core the Resources page computes with: the module the start-up loaded, unless a test
// provides its own; and the grids' readers over it, one set per core.
import { createContext, use, useContext } from "react";
import { lecteursDepuisNoyau } from "../commun/grille/lecteurs";
import type { LecteursGrille } from "../commun/grille/colonnes";
import { chargerNoyauPage } from "../valeurs/chargement.page";
import type { FonctionsNoyau } from "../valeurs/fonctions";

export const ContexteNoyau = createContext<FonctionsNoyau | null>(null);

let chargement: Promise<FonctionsNoyau> | undefined;

export function useNoyau(): FonctionsNoyau {
  const fourni = useContext(ContexteNoyau);
  if (fourni) return fourni;
  chargement ??= chargerNoyauPage();
  return use(chargement);
}

const parNoyau = new WeakMap<FonctionsNoyau, LecteursGrille>();

/** Readers of typed numbers and units; the unit search without recent units. */
export function lecteursGrille(noyau: FonctionsNoyau): LecteursGrille {
  let lecteurs = parNoyau.get(noyau);
  if (!lecteurs) {
    const { sectionsUnites, ...autres } = lecteursDepuisNoyau(noyau);
    lecteurs = { ...autres, sectionsUnites: (saisie) => sectionsUnites(saisie, []) };
    parNoyau.set(noyau, lecteurs);
  }
  return lecteurs;
}
