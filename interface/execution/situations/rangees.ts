// The claim's rows: the take-off's lots as sections and one row per item with its contract
// figures, its entry in the claim and its results. A row keeps its identity while everything it
// shows is the same, so an edit redraws only the rows it touched.
import type { NoeudOrdonne } from "../../commun/ordreMetre";
import type { Situation } from "../../enregistrements/situations";
import type { MarcheSituations, ResultatPosteSituation } from "../../valeurs/execution";

interface RangeeCommune {
  readonly id: string;
  readonly profondeur: number;
  readonly code: string;
  readonly designation: string;
}

export interface RangeeLot extends RangeeCommune {
  readonly genre: "lot";
}

export interface RangeePoste extends RangeeCommune {
  readonly genre: "poste";
  readonly unite: string;
  readonly quantiteMarche: string | null;
  readonly pu: string | null;
  readonly entree: Situation["cumuls"][string] | undefined;
  /** Undefined while the series is computed or when it cannot be. */
  readonly resultat: ResultatPosteSituation | undefined;
}

export type RangeeSituation = RangeeLot | RangeePoste;

export const estPoste = (rangee: RangeeSituation): rangee is RangeePoste =>
  rangee.genre === "poste";

type PosteMarche = MarcheSituations["postes"][number];

function identiques<T extends object>(a: T, b: T): boolean {
  return (Object.keys(a) as (keyof T)[]).every((cle) => a[cle] === b[cle]);
}

export interface EntreesRangees {
  readonly ordre: readonly NoeudOrdonne[];
  readonly marche: MarcheSituations | undefined;
  readonly situation: Situation | undefined;
  readonly resultat: (posteId: string) => ResultatPosteSituation | undefined;
}

/** A builder that hands back the previous row object when a row shows the same. */
export function creerRangeesSituation() {
  let precedentes = new Map<string, RangeeSituation>();
  let contratDe: { marche: MarcheSituations | undefined; contrat: Map<string, PosteMarche> } = {
    marche: undefined,
    contrat: new Map(),
  };
  return ({ ordre, marche, situation, resultat }: EntreesRangees): readonly RangeeSituation[] => {
    if (contratDe.marche !== marche) {
      contratDe = { marche, contrat: new Map(marche?.postes.map((poste) => [poste.id, poste])) };
    }
    const { contrat } = contratDe;
    const suivantes = new Map<string, RangeeSituation>();
    const rangees = ordre.map(({ noeud, profondeur }): RangeeSituation => {
      const commune = {
        id: noeud.id,
        profondeur,
        code: noeud.code,
        designation: noeud.designation,
      };
      const nouvelle: RangeeSituation =
        noeud.type === "lot"
          ? { genre: "lot", ...commune }
          : {
              genre: "poste",
              ...commune,
              unite: noeud.unite,
              quantiteMarche: contrat.get(noeud.id)?.quantiteMarche ?? null,
              pu: contrat.get(noeud.id)?.pu ?? null,
              entree: situation?.cumuls[noeud.id],
              resultat: resultat(noeud.id),
            };
      const ancienne = precedentes.get(noeud.id);
      const gardee =
        ancienne?.genre === nouvelle.genre && identiques(ancienne, nouvelle) ? ancienne : nouvelle;
      suivantes.set(noeud.id, gardee);
      return gardee;
    });
    precedentes = suivantes;
    return rangees;
  };
}
