// What the take-off page asks of the core: results of a whole tree, the readers of typed text,
// and the unit table's search. Every figure comes from the core; this file only names the calls.
import { createContext } from "react";
import type { ArbreMetre } from "../enregistrements/metre";
import type { SectionUnites } from "../commun/grille/options";
import type { LecteursSaisie } from "../commun/grille/saisie";
import type { Dimension, Unite } from "../valeurs/nombres";
import type { CodeVerification, ResultatLigne, ResultatPoste } from "../valeurs/metre";

/** What the core computed for one tree, asked node by node: an item's figures are computed when
 * a row first asks for them, so a tree version costs only the items it changed and shows. */
export interface ResultatsMetre {
  readonly ligne: (id: string) => ResultatLigne | undefined;
  readonly poste: (id: string) => ResultatPoste | undefined;
  /** Checks to review on an item, in the core's order. */
  readonly verifications: (id: string) => readonly CodeVerification[];
  /** Recognised unit codes of the items, most used first. */
  readonly unitesRecentes: () => readonly string[];
}

export type UniteConnue = Unite;

export type { SectionUnites };

export interface CalculsMetre extends LecteursSaisie {
  /** The same tree gives the same object. */
  readonly resultats: (arbre: ArbreMetre) => ResultatsMetre;
  readonly dimensionsUnite: (unite: string) => readonly Dimension[];
  readonly sectionsUnites: (
    saisie: string,
    recentes: readonly string[],
  ) => readonly SectionUnites[];
}

/** Tests and benchmarks give their own; the page otherwise uses the core it loaded. */
export const ContexteCalculs = createContext<CalculsMetre | null>(null);
