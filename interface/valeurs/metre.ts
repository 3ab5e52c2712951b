// Results of the core's take-off calculation over a whole tree.
import type { CodeVerification, ResultatLigne, ResultatPoste } from "../takeoff/calculs";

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
