// The progress claims store (`situations`): one claims record per project; every change
// touches the project. No undo history.
// Public surface: the records (`DossierSituations`, `Situation`…), `DOSSIER_SITUATIONS_VIDE`,
// `creerStoreSituations` and the application's `useSituations`.
import { registre as registreApplication, type Registre } from "../projects/affaires";
import type { Carte } from "./cartes";
import { creerStoreParAffaire } from "./parAffaire";
import { stockage as stockageApplication, type Stockage } from "./stockage";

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

export function creerStoreSituations(stockage: Stockage, registre: Registre) {
  return creerStoreParAffaire(
    {
      cle: "korvane.situations.prototype",
      champ: "parAffaire",
      vide: DOSSIER_SITUATIONS_VIDE,
      stockage,
    },
    ({ lire, ecrire }) => ({
      /** Stores the change's result when it differs, and touches the project. */
      appliquer(id: string, change: (dossier: DossierSituations) => DossierSituations): void {
        const precedent = lire(id);
        const suivant = change(precedent);
        if (suivant === precedent) return;
        ecrire(id, suivant);
        registre.toucher(id);
      },
    }),
  );
}

export const useSituations = creerStoreSituations(stockageApplication, registreApplication);
