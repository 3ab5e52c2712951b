// Types of the pricing chain's inputs and results at the core's door: assembly costs, K and
// selling prices, bill of quantities, versions, checks and the project's figures.
// Decimals are canonical texts; null stands for "no value".
import type { Affaire } from "../enregistrements/affaire";
import type { ParametresEntreprise } from "../enregistrements/parametres";
import type {
  Arrondi,
  DetailK,
  MoyenChantier,
  PourcentsK,
  PrixProjet,
} from "../enregistrements/prix";
import type { EtatRessources, Nature } from "../enregistrements/ressources";
import type { LigneVersion } from "../enregistrements/versions";
import type { ArbreMetre } from "../enregistrements/metre";

type Carte<T> = Readonly<Record<string, T>>;

/** The stored records of one project. A project without a pricing record passes null. */
export interface EntreesProjet {
  readonly affaire: Pick<Affaire, "id" | "statut" | "devise">;
  readonly metre: ArbreMetre;
  readonly prix: PrixProjet | null;
  readonly ressources: EtatRessources;
  readonly parametres: ParametresEntreprise;
}

export interface LigneCout {
  readonly quantite: string;
  readonly pertePourcent: string;
  readonly prixUnitaire: string | null;
}

export type LigneCoutee =
  | { readonly ok: true; readonly montant: string }
  | {
      readonly ok: false;
      readonly erreur: "quantite_invalide" | "perte_invalide" | "prix_manquant";
    };

export interface ResultatComposition {
  readonly lignes: readonly LigneCoutee[];
  readonly total: string;
  readonly lignesEnErreur: number;
}

export interface FractionK {
  readonly numerateur: string;
  readonly denominateur: string;
}

export interface PrixUnitaire extends FractionK {
  readonly k: string;
  readonly puExact: string;
  readonly pu: string;
  readonly marge: string;
}

export interface CalculPoste {
  readonly debourse: string | null;
  readonly lignesEnErreur: number;
  readonly k: DetailK;
  readonly prix: PrixUnitaire | null;
  readonly kImpossible: boolean;
  readonly beneficeNegatif: boolean;
  /** The core's message when a price or an amount of the composition is out of range: the item
   * is not counted (no direct cost, no price). */
  readonly erreur?: string;
}

export interface TotauxPrix {
  readonly postes: number;
  readonly chiffres: number;
  readonly debourse: string;
  readonly vente: string;
  /** Overall margin in percent, 1 decimal; null when nothing is sold. */
  readonly marge: string | null;
}

export interface TotauxMoyens {
  readonly lignes: readonly (string | null)[];
  readonly total: string;
  readonly lignesEnErreur: number;
  readonly pourcent: string | null;
}

export type PrixResolu =
  | { readonly type: "projet"; readonly valeur: string }
  | {
      readonly type: "bibliotheque";
      readonly valeur: string;
      readonly bibliothequeId: string;
      readonly majLe: string;
      readonly source: string;
    };

export interface PrixAilleurs {
  readonly valeur: string;
  readonly bibliothequeId: string;
  readonly majLe: string;
  readonly source: string;
}

export interface TotauxDqe {
  readonly montants: Carte<string | null>;
  readonly sousTotaux: Carte<string>;
  readonly totalHt: string;
  readonly tva: string;
  readonly totalTtc: string;
  readonly postesIncomplets: readonly string[];
}

interface LigneDocumentLot {
  readonly id: string;
  readonly profondeur: number;
  readonly code: string;
  readonly designation: string;
}

export type LigneDocumentDqe =
  | (LigneDocumentLot & { readonly genre: "lot" })
  | (LigneDocumentLot & {
      readonly genre: "sousTotal";
      readonly montant: string;
      /** Items of the lot, at any depth, without amount. */
      readonly incomplets: number;
    })
  | (LigneDocumentLot & {
      readonly genre: "poste";
      readonly unite: string;
      readonly prestation: "fourni_pose" | "fourniture" | "pose";
      readonly natureQuantite: "presumee" | "forfaitaire";
      readonly quantite: string | null;
      readonly pu: string | null;
      readonly montant: string | null;
    });

export interface DocumentDqe {
  readonly lignes: readonly LigneDocumentDqe[];
  readonly recapitulatif: readonly {
    readonly id: string;
    readonly code: string;
    readonly designation: string;
    readonly montant: string;
  }[];
  readonly totalHt: string;
  readonly tauxTva: string;
  readonly tva: string;
  readonly totalTtc: string;
  readonly decimales: number;
  readonly incomplets: number;
}

export interface ResumeDqe {
  readonly dqe: TotauxDqe;
  readonly devise: string;
  readonly postes: number;
  readonly pus: Carte<string | null>;
  readonly quantites: Carte<string | null>;
}

export interface ContenuVersion {
  readonly devise: string;
  readonly totalHt: string;
  readonly lignes: readonly LigneVersion[];
}

export interface LigneComparaison {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly a: LigneVersion | null;
  readonly b: LigneVersion | null;
  readonly ecartQuantite: string | null;
  readonly ecartPu: string | null;
  readonly ecartMontant: string;
  readonly statut: "ajoute" | "retire" | "modifie" | "identique";
}

export interface Comparaison {
  readonly lignes: readonly LigneComparaison[];
  readonly totalA: string;
  readonly totalB: string;
  readonly ecart: string;
  /** ecart ÷ totalA × 100, 1 decimal; null when totalA is 0. */
  readonly pourcent: string | null;
}

export type CodePoint =
  | "quantite_nulle"
  | "dimension_inutile"
  | "sans_prix"
  | "main_oeuvre_elevee"
  | "marge_negative"
  | "marge_faible";

export interface PointAVerifier {
  readonly code: CodePoint;
  readonly posteId: string;
  readonly valeur?: string;
}

export interface ResumeProjet {
  readonly totalHt: string;
  readonly devise: string;
  readonly postes: number;
  readonly incomplets: number;
  readonly sansQuantite: number;
}

export interface EtapeSuivante {
  readonly code:
    "commencer" | "mesurer" | "chiffrer" | "remettre" | "attendre" | "executer" | "close";
  readonly section: "metre" | "prix" | "offre" | "situations" | null;
  readonly nombre?: number;
  readonly progression: number;
}

/** Everything a project view shows, from one state of its records. */
export interface CalculProjet {
  /** The library's currency, else the project's, else the company's. */
  readonly devise: string;
  readonly decimales: number;
  /** The VAT rate in force (frozen, else the project's, else the company's). */
  readonly tva: string;
  readonly fige: boolean;
  /** The percentages in force and the K they give (null when the combination is impossible). */
  readonly kProjet: {
    readonly pourcents: PourcentsK;
    readonly fraction: (FractionK & { readonly k: string; readonly marge: string }) | null;
  };
  readonly postes: Carte<{
    readonly quantite: {
      readonly quantite: string | null;
      readonly origine: "calculee" | "saisie" | "importee" | null;
      readonly lignesEnErreur: number;
    };
    readonly calcul: CalculPoste;
  }>;
  readonly totaux: TotauxPrix;
  readonly moyens: TotauxMoyens & {
    readonly debourseProjet: string;
    /** Items without direct cost or without quantity, left out of the project's direct cost. */
    readonly postesIncomplets: number;
  };
  /** Null when the take-off is empty or the bill of quantities cannot be computed. */
  readonly dqe: ResumeDqe | null;
  readonly document: DocumentDqe | null;
  readonly verifications: {
    readonly liste: readonly PointAVerifier[];
    readonly parPoste: Carte<readonly PointAVerifier[]>;
    /** Items with checks, in order of their first check. */
    readonly ordrePostes: readonly string[];
    readonly sections: Partial<Record<"metre" | "prix" | "bibliotheque", number>>;
  };
  readonly resume: ResumeProjet | null;
  readonly parcours: {
    readonly postes: number;
    readonly mesures: number;
    readonly chiffres: number;
    readonly kImpossibles: number;
    readonly installationVide: boolean;
    /** Needed resources whose library price is old. */
    readonly prixAnciens: number;
    /** Needed resources without any price (neither the project's nor a library's). */
    readonly sansPrix: number;
    readonly etapes: Readonly<Record<"metre" | "chiffrage" | "coefficients" | "offre", boolean>>;
  };
  readonly etape: EtapeSuivante;
}

/** A project's figures as the views show them: the bill of quantities' document, which grows
 * with the project, is asked for apart. */
export type FiguresProjet = Omit<CalculProjet, "document">;

/** What a project session answers after a change: every member of the figures for the new
 * state, those that grow with the project as changes. The items' entries and checks only for
 * the items whose entry changed (null: gone); `ordrePostes` only when it changed, and no `liste`
 * (it is `parPoste`'s entries in that order). The bill's maps keyed by id only with the entries
 * that changed, after `retires` has removed from all four the elements gone or of another kind;
 * its `postesIncomplets` only when it changed. */
export interface ChangementFigures extends Omit<FiguresProjet, "postes" | "verifications" | "dqe"> {
  readonly postes: Carte<CalculProjet["postes"][string] | null>;
  readonly verifications: Omit<
    CalculProjet["verifications"],
    "parPoste" | "liste" | "ordrePostes"
  > & {
    readonly parPoste: Carte<readonly PointAVerifier[] | null>;
    readonly ordrePostes?: readonly string[];
  };
  readonly dqe:
    | (Omit<ResumeDqe, "dqe"> & {
        readonly dqe: Omit<TotauxDqe, "postesIncomplets"> & {
          readonly postesIncomplets?: readonly string[];
        };
        readonly retires?: readonly string[];
      })
    | null;
}

export type { Arrondi, EtatRessources, MoyenChantier, Nature, PourcentsK, PrixProjet };
