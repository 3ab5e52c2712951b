// The core the Resources page computes with: the module the start-up loaded, unless a test
// provides its own; and the grids' readers over it, one set per core.
import { createContext, use, useContext } from "react";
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

export { lecteursGrille } from "../commun/grille/lecteurs";
