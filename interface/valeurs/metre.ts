// Results of the core's take-off calculation over a whole tree.
import type { Dimension } from "./nombres";

export type ResultatLigne =
  | { readonly ok: true; readonly quantite: string }
  | {
      readonly ok: false;
      readonly erreur: "incomplet" | "invalide";
      readonly message: string;
      readonly dimension?: Dimension;
    };

export type OrigineQuantite = "calculee" | "saisie" | "importee";

export interface ResultatPoste {
  readonly quantite: string | null;
  readonly origine: OrigineQuantite | null;
  readonly lignesEnErreur: number;
}

export type CodeVerification = "quantite_nulle" | "dimension_inutile";

/** One item's figures from its own lines: its result, its lines' results in its order, and its
 * take-off checks. */
export interface QuantitesPoste {
  readonly poste: ResultatPoste;
  readonly lignes: readonly ResultatLigne[];
  readonly verifications: readonly CodeVerification[];
}

/** Every line and item result of a tree, its take-off checks in tree order, and its units most
 * used first. Decimals are canonical texts. */
export interface CalculMetre {
  readonly lignes: Readonly<Record<string, ResultatLigne>>;
  readonly postes: Readonly<Record<string, ResultatPoste>>;
  readonly pointsAVerifier: readonly {
    readonly code: CodeVerification;
    readonly posteId: string;
  }[];
  readonly unitesRecentes: readonly string[];
}
