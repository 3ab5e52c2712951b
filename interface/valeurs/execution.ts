// Types of the execution calculations at the core's door: progress claims with price
// adjustment, execution budget and the price increase simulation.
// Decimals are canonical texts; null stands for "no value".
import type { CoutReel } from "../enregistrements/couts";
import type { DossierSituations, FormuleRevision, Situation } from "../enregistrements/situations";
import type { EntreesProjet } from "./chiffrage";

type Carte<T> = Readonly<Record<string, T>>;

export type EtatRevision = "manuel" | "formule" | "formule_invalide" | "indices_manquants";

export type ErreurFormule =
  "nombre_invalide" | "code_vide" | "code_double" | "base_nulle" | "somme";

export interface ValidationFormule {
  /** Each error once, in the order found. */
  readonly erreurs: readonly ErreurFormule[];
  /** a + Σ b; null when one of them does not read. */
  readonly somme: string | null;
}

export interface CoefficientRevision {
  readonly coefficient: string;
  readonly etat: EtatRevision;
}

/** The contract as the claims read it, for a series computed without the project's records. */
export interface MarcheSituations {
  readonly postes: readonly {
    readonly id: string;
    readonly quantiteMarche: string | null;
    readonly pu: string | null;
  }[];
  readonly marche: string | null;
  readonly decimales: number;
  readonly tauxTva: string;
}

export interface ResultatPosteSituation {
  /** Cumulative quantity of the claim before. */
  readonly precedent: string;
  readonly cumul: string;
  readonly periode: string;
  readonly montantCumul: string;
  readonly montantPeriode: string;
  readonly alertes: readonly ("depassement_quantite" | "recul")[];
}

export interface ResultatSituation {
  readonly id: string;
  readonly numero: number;
  readonly coefficient: string;
  readonly etatRevision: EtatRevision;
  readonly postes: Carte<ResultatPosteSituation>;
  readonly montantCumul: string;
  readonly montantPrecedent: string;
  readonly montantPeriode: string;
  readonly plafonnee: boolean;
  readonly revision: string;
  readonly remboursementAvance: string;
  readonly retenue: string;
  readonly baseTva: string;
  readonly tva: string;
  readonly netAPayer: string;
}

export interface SerieSituations {
  /** The contract amount excluding VAT; null when the bill of quantities cannot be computed. */
  readonly marche: string | null;
  readonly decimales: number;
  readonly tauxTva: string;
  readonly montantAvance: string | null;
  /** Null when a number does not read: `erreur` then holds the French message. */
  readonly situations: readonly ResultatSituation[] | null;
  readonly erreur: string | null;
}

export type CategorieBudget =
  "materiau" | "main_oeuvre" | "materiel" | "sous_traitance" | "frais_chantier" | "non_ventile";

export interface LigneBudget {
  /** A top-level lot, or `racine`. */
  readonly lot: string;
  readonly categorie: CategorieBudget;
  readonly budget: string;
  readonly reel: string;
  readonly ecart: string;
  /** Actual ÷ budget × 100 rounded to units; null when the budget is 0. */
  readonly consomme: string | null;
}

/** The sums of a top-level lot's rows, or of those outside every lot (`racine`). */
export interface GroupeBudget {
  readonly lot: string;
  readonly budget: string;
  readonly reel: string;
  readonly ecart: string;
}

export interface CalculBudget {
  readonly devise: string;
  readonly decimales: number;
  /** The contract amount excluding VAT, 0 when it cannot be computed. */
  readonly marche: string;
  /** The top-level lots in tree order. */
  readonly lots: readonly {
    readonly id: string;
    readonly code: string;
    readonly designation: string;
  }[];
  /** Amounts by lot and category in the order first filled; empty without frozen prices. */
  readonly budget: readonly {
    readonly lot: string;
    readonly categorie: CategorieBudget;
    readonly montant: string;
  }[];
  readonly lignes: readonly LigneBudget[];
  /** Top-level lots in tree order, then `racine`, those having rows. */
  readonly groupes: readonly GroupeBudget[];
  readonly totaux: {
    readonly budget: string;
    readonly reel: string;
    readonly projete: string;
    /** projete − budget: the margin the overruns cost. */
    readonly depassement: string;
    readonly margePrevue: string;
    readonly margeProjetee: string;
  };
}

export interface RegleHausse {
  readonly id: string;
  readonly nature: "toutes" | "materiau" | "main_oeuvre" | "materiel" | "sous_traitance";
  readonly mot: string;
  readonly pourcent: string;
}

export interface SurcoutProjet {
  readonly surcout: string;
  readonly postesNonDetailles: number;
}

export interface LigneSimulation extends SurcoutProjet {
  readonly affaireId: string;
  readonly groupe: "etude" | "fige";
  readonly devise: string;
  readonly decimales: number;
  readonly totalHt: string | null;
  /** Studied projects: the total with increased prices. */
  readonly totalApres: string | null;
  /** Studied projects with both totals: totalApres − totalHt. */
  readonly ecart: string | null;
  /** Frozen projects with a non-zero total: surcout ÷ totalHt × 100, 1 decimal. */
  readonly margePerdue: string | null;
}

/** The simulation's totals in one currency. */
export interface TotalSimulation {
  readonly devise: string;
  readonly decimales: number;
  readonly totalHt: string;
  readonly surcout: string;
  /** The frozen projects' extra cost. */
  readonly margePerdue: string;
  /** The studied projects' change of amount. */
  readonly ecartEtudes: string;
}

/** A project of the simulation; `metre` is null when the project has no take-off. */
export interface ProjetSimule {
  readonly affaire: EntreesProjet["affaire"];
  readonly metre: EntreesProjet["metre"] | null;
  readonly prix: EntreesProjet["prix"];
}

export type { CoutReel, DossierSituations, FormuleRevision, Situation };
