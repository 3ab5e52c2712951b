// The progress claims record of a project: settings, claims with their cumulated quantities, and
// the price adjustment formula.
import type { Carte } from "./carte";
import {
  carte,
  decimal,
  liste,
  nombre,
  objet,
  optionnel,
  parmi,
  texte,
  type Lecteur,
} from "./lecture";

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

const lireSituation = objet<Situation>({
  id: texte(),
  numero: nombre(),
  date: texte(""),
  statut: parmi<StatutSituation>(["brouillon", "soumise", "validee", "payee"]),
  cumuls: carte(objet({ mode: parmi(["quantite", "pourcent"], "quantite"), valeur: decimal("") })),
  coefficientRevision: decimal("1"),
  indices: optionnel(carte(decimal(""))),
});

const REGLAGES = DOSSIER_SITUATIONS_VIDE.reglages;

/** A project's claims record; a claim of a status this client does not know is dropped. */
export const lireDossierSituations: Lecteur<DossierSituations> = objet<DossierSituations>({
  reglages: objet(
    {
      avance: decimal(REGLAGES.avance),
      tauxRemboursement: decimal(REGLAGES.tauxRemboursement),
      tauxRetenue: decimal(REGLAGES.tauxRetenue),
    },
    () => REGLAGES,
  ),
  situations: liste(lireSituation),
  formule: optionnel(
    objet<FormuleRevision>({
      fixe: decimal(""),
      termes: liste(objet({ code: texte(""), coefficient: decimal(""), base: decimal("") })),
    }),
  ),
});
