// The progress claims record of a project: settings, claims with their cumulated quantities, and
// the price adjustment formula.
import type { Carte } from "./carte";

export type StatutSituation = "brouillon" | "soumise" | "validee" | "payee";

export interface Situation {
  readonly id: string;
  readonly numero: number;
  /** End of the period, "YYYY-MM-DD". */
  readonly date: string;
  readonly statut: StatutSituation;
  readonly cumuls: Carte<{ readonly mode: "quantite" | "pourcent"; readonly valeur: string }>;
  readonly coefficientRevision: string;
  readonly indices?: Carte<string>;
}

export interface FormuleRevision {
  readonly fixe: string;
  readonly termes: readonly {
    readonly code: string;
    readonly coefficient: string;
    readonly base: string;
  }[];
}

export interface DossierSituations {
  readonly reglages: {
    readonly avance: string;
    readonly tauxRemboursement: string;
    readonly tauxRetenue: string;
  };
  readonly situations: readonly Situation[];
  readonly formule?: FormuleRevision;
}

export const DOSSIER_SITUATIONS_VIDE: DossierSituations = {
  reglages: { avance: "0", tauxRemboursement: "0", tauxRetenue: "5" },
  situations: [],
};
