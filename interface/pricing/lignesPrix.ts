// The pricing grid's rows: the take-off's lots and items depth-first (measurement lines left
// out), each with what its cells show. A row keeps its identity while everything it shows is
// the same, so an edit redraws only the rows it touched.
import type { ArbreMetre, Lot, Poste } from "../enregistrements/metre";
import type { NoeudOrdonne } from "../commun/ordreMetre";
import { PRIX_POSTE_DEFAUT, type PrixPoste, type PrixProjet } from "../enregistrements/prix";
import type { Ouvrage } from "../enregistrements/ressources";
import type { CalculPoste, FiguresProjet, PointAVerifier } from "../valeurs/chiffrage";

/** What the profit cells inherit from: a new object when any of it changes. */
export interface ContexteBenefice {
  readonly prix: PrixProjet;
  readonly arbre: ArbreMetre;
}

interface RangeeCommune {
  readonly id: string;
  readonly profondeur: number;
  readonly heritage: ContexteBenefice;
}

export interface RangeeLot extends RangeeCommune {
  readonly genre: "lot";
  readonly noeud: Lot;
  readonly benefice: string;
}

export interface RangeePoste extends RangeeCommune {
  readonly genre: "poste";
  readonly noeud: Poste;
  readonly prix: PrixPoste;
  readonly ouvrage: Ouvrage | undefined;
  readonly quantite: string | null;
  readonly calcul: CalculPoste | undefined;
  readonly points: readonly PointAVerifier[] | undefined;
}

export type RangeePrix = RangeeLot | RangeePoste;

const AUCUN_POINT: readonly PointAVerifier[] = [];

export interface SourcesRangees {
  readonly ordre: readonly NoeudOrdonne[];
  readonly prix: PrixProjet;
  readonly ouvrages: Readonly<Record<string, Ouvrage>>;
  readonly figures: FiguresProjet | undefined;
  readonly heritage: ContexteBenefice;
  /** The item's figures with an entered direct cost newer than the project's figures. */
  readonly calculImmediat: (
    prix: PrixPoste,
    calcul: CalculPoste | undefined,
  ) => CalculPoste | undefined;
}

function memes<T extends object>(a: T, b: T): boolean {
  return Object.keys(a).every((cle) => a[cle as keyof T] === b[cle as keyof T]);
}

/** A row builder: each call reuses the previous call's row wherever its content is the same. */
export function creerRangeesPrix() {
  let avant: ReadonlyMap<string, RangeePrix> = new Map();
  return (sources: SourcesRangees): readonly RangeePrix[] => {
    const rangees = rangeesPrix(sources, avant);
    avant = new Map(rangees.map((rangee) => [rangee.id, rangee]));
    return rangees;
  };
}

function rangeesPrix(
  sources: SourcesRangees,
  avant: ReadonlyMap<string, RangeePrix>,
): readonly RangeePrix[] {
  const { prix, figures, heritage } = sources;
  return sources.ordre.map(({ noeud, profondeur }) => {
    let rangee: RangeePrix;
    if (noeud.type === "lot") {
      rangee = {
        genre: "lot",
        id: noeud.id,
        noeud,
        profondeur,
        heritage,
        benefice: prix.beneficeLots[noeud.id] ?? "",
      };
    } else {
      const prixPoste = prix.postes[noeud.id] ?? PRIX_POSTE_DEFAUT;
      const figure = figures?.postes[noeud.id];
      rangee = {
        genre: "poste",
        id: noeud.id,
        noeud,
        profondeur,
        heritage,
        prix: prixPoste,
        ouvrage: prixPoste.ouvrageId === null ? undefined : sources.ouvrages[prixPoste.ouvrageId],
        quantite: figure?.quantite.quantite ?? null,
        calcul: sources.calculImmediat(prixPoste, figure?.calcul),
        points: figures?.verifications.parPoste[noeud.id] ?? AUCUN_POINT,
      };
    }
    const precedente = avant.get(noeud.id);
    return precedente && precedente.genre === rangee.genre && memes(precedente, rangee)
      ? precedente
      : rangee;
  });
}

/** The item's own price from its entered direct cost, when the project's figures were computed
 * before that cost was entered (they arrive from the background thread a moment later): the
 * percentages the figures applied, the direct cost entered now. */
export function creerCalculImmediat(
  lireNombre: (texte: string) => string | null | undefined,
  prixUnitaire: (
    debourse: string,
    pourcents: CalculPoste["k"]["pourcents"],
  ) => CalculPoste["prix"] | undefined,
  fige: boolean,
) {
  // one answer per item pricing record, kept while the figures it was drawn from are the same
  const connus = new WeakMap<PrixPoste, { calcul: CalculPoste; affiche: CalculPoste }>();
  return (poste: PrixPoste, calcul: CalculPoste | undefined): CalculPoste | undefined => {
    if (fige || !calcul || poste.source === "ouvrage" || calcul.kImpossible) return calcul;
    const connu = connus.get(poste);
    if (connu?.calcul === calcul) return connu.affiche;
    const lu = lireNombre(poste.debourse);
    const debourse = lu === undefined || lu === "" ? null : lu;
    let affiche = calcul;
    if (debourse !== calcul.debourse) {
      const prixUnitaireLu = debourse === null ? null : prixUnitaire(debourse, calcul.k.pourcents);
      affiche =
        prixUnitaireLu === undefined
          ? { ...calcul, debourse, prix: null, kImpossible: true }
          : { ...calcul, debourse, lignesEnErreur: 0, prix: prixUnitaireLu };
    }
    connus.set(poste, { calcul, affiche });
    return affiche;
  };
}
