// The take-off grid's own state (selection, open editor, collapsed rows, highlighted actions)
// and every command the keyboard, the mouse and the toolbar give it, composed from its parts in
// `etatGrille/`. The tree itself lives in the take-off store; the grid changes it only through
// recorded changes.
import { createStore } from "zustand/vanilla";
import { commandesEdition } from "./etatGrille/edition";
import { creerLectures } from "./etatGrille/lectures";
import { commandesPressePapiers } from "./etatGrille/pressePapiers";
import { commandesSelection } from "./etatGrille/selection";
import { commandesStructure } from "./etatGrille/structure";
import type {
  AccesGrille,
  CommandesGrille,
  DependancesGrille,
  EtatGrille,
} from "./etatGrille/types";

export type {
  ActionDirecte,
  CommandesGrille,
  DependancesGrille,
  EditeurOuvert,
  EtatGrille,
  Surlignage,
} from "./etatGrille/types";

export type StoreGrille = ReturnType<typeof creerEtatGrille>;

const SANS_REPLI: ReadonlySet<string> = new Set();

export function creerEtatGrille(dependances: DependancesGrille) {
  return createStore<EtatGrille & CommandesGrille>()((set, get) => {
    const lectures = creerLectures(dependances, get);
    const acces: AccesGrille = { dependances, get, set, ...lectures };
    return {
      selection: undefined,
      editeur: undefined,
      replies: SANS_REPLI,
      surlignage: undefined,
      ignores: 0,
      lignes: lectures.lignes,
      contexteCellule: lectures.contexteCellule,
      ...commandesSelection(acces),
      ...commandesEdition(acces),
      ...commandesStructure(acces),
      ...commandesPressePapiers(acces),
    };
  });
}
