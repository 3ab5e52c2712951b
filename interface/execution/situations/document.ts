// The claim as its document shows it, printed and in the workbook: the lots and items with the
// claim's figures, the amounts down to the net payable, and what the amounts are computed from.
import type { NoeudOrdonne } from "../../commun/ordreMetre";
import type { DossierSituations, Situation } from "../../enregistrements/situations";
import type {
  MarcheSituations,
  ResultatPosteSituation,
  ResultatSituation,
  SerieSituations,
} from "../../valeurs/execution";

export type LigneRecap =
  "cumul" | "precedent" | "periode" | "revisionMontant" | "avance" | "retenue" | "tva" | "net";

/** The negative of an amount text. */
const moins = (texte: string) =>
  texte === "0" ? "0" : texte.startsWith("-") ? texte.slice(1) : `-${texte}`;

/** The recap's rows with the amount each shows (repayment and retention taken off). */
export function lignesRecap(resultat: ResultatSituation): readonly [LigneRecap, string][] {
  return [
    ["cumul", resultat.montantCumul],
    ["precedent", resultat.montantPrecedent],
    ["periode", resultat.montantPeriode],
    ["revisionMontant", resultat.revision],
    ["avance", moins(resultat.remboursementAvance)],
    ["retenue", moins(resultat.retenue)],
    ["tva", resultat.tva],
    ["net", resultat.netAPayer],
  ];
}

interface LigneCommune {
  readonly id: string;
  readonly profondeur: number;
  readonly code: string;
  readonly designation: string;
}

export type LigneDocumentSituation =
  | (LigneCommune & { readonly genre: "lot" })
  | (LigneCommune & {
      readonly genre: "poste";
      readonly unite: string;
      readonly quantiteMarche: string | null;
      readonly pu: string | null;
      readonly resultat: ResultatPosteSituation;
    });

export interface DocumentSituation {
  readonly situation: Situation;
  readonly lignes: readonly LigneDocumentSituation[];
  readonly resultat: ResultatSituation;
  /** The contract amount excluding VAT; null when unknown (nothing is capped then). */
  readonly marche: string | null;
  readonly decimales: number;
  readonly tauxTva: string;
  readonly reglages: DossierSituations["reglages"];
  /** The advance amount and what the claims before this one repaid of it. */
  readonly avance: string;
  readonly avanceRemboursee: string;
}

/** The claim of this rank as a document; undefined while the series is not there or when it
 * cannot be computed. */
export function documentSituation(
  ordre: readonly NoeudOrdonne[],
  marche: MarcheSituations,
  dossier: DossierSituations,
  serie: SerieSituations,
  rang: number,
): DocumentSituation | undefined {
  const situation = dossier.situations[rang];
  const resultats = serie.situations;
  const resultat = resultats?.[rang];
  if (!situation || !resultats || !resultat) return undefined;
  const contrat = new Map(marche.postes.map((poste) => [poste.id, poste]));
  const lignes = ordre.flatMap(({ noeud, profondeur }): LigneDocumentSituation[] => {
    const commune = { id: noeud.id, profondeur, code: noeud.code, designation: noeud.designation };
    if (noeud.type === "lot") return [{ genre: "lot", ...commune }];
    const chiffres = resultat.postes[noeud.id];
    if (!chiffres) return [];
    return [
      {
        genre: "poste",
        ...commune,
        unite: noeud.unite,
        quantiteMarche: contrat.get(noeud.id)?.quantiteMarche ?? null,
        pu: contrat.get(noeud.id)?.pu ?? null,
        resultat: chiffres,
      },
    ];
  });
  // amounts of the currency's decimals: their sum in binary is exact once fixed to them
  const rembourse = resultats
    .slice(0, rang)
    .reduce((somme, avant) => somme + Number(avant.remboursementAvance), 0);
  return {
    situation,
    lignes,
    resultat,
    marche: serie.marche,
    decimales: serie.decimales,
    tauxTva: serie.tauxTva,
    reglages: dossier.reglages,
    avance: serie.montantAvance ?? "0",
    avanceRemboursee: rembourse.toFixed(serie.decimales),
  };
}
