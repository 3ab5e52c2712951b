// The budget table's rows from the core's budget: each top-level lot in tree order, then the
// costs outside any lot, with the sums of its categories; rows of a lot that no longer exists
// are left out of the table (they still count in the totals).
import { difference, pourcentEntier, somme } from "../../commun/decimales";
import { RACINE } from "../../enregistrements/metre";
import type { CalculBudget, CategorieBudget, LigneBudget } from "../../valeurs/execution";

const ORDRE_CATEGORIES: readonly CategorieBudget[] = [
  "materiau",
  "main_oeuvre",
  "materiel",
  "sous_traitance",
  "frais_chantier",
  "non_ventile",
];

export interface RangeeCategorie extends LigneBudget {
  /** Actual ÷ budget × 100 rounded to units; null when the budget is 0. */
  readonly consomme: number | null;
}

export interface GroupeLot {
  readonly lot: string;
  /** Code and designation joined by a space; null for the costs outside any lot. */
  readonly libelle: string | null;
  readonly budget: string;
  readonly reel: string;
  readonly ecart: string;
  readonly categories: readonly RangeeCategorie[];
}

export function groupesBudget({ lots, lignes }: CalculBudget): GroupeLot[] {
  const ordre = [
    ...lots.map(({ id, code, designation }) => ({
      id,
      libelle: [code, designation].filter(Boolean).join(" "),
    })),
    { id: RACINE, libelle: null },
  ];
  return ordre.flatMap(({ id, libelle }) => {
    const siennes = lignes
      .filter((ligne) => ligne.lot === id)
      .sort(
        (a, b) => ORDRE_CATEGORIES.indexOf(a.categorie) - ORDRE_CATEGORIES.indexOf(b.categorie),
      );
    if (siennes.length === 0) return [];
    const budget = somme(siennes.map((ligne) => ligne.budget));
    const reel = somme(siennes.map((ligne) => ligne.reel));
    return [
      {
        lot: id,
        libelle,
        budget,
        reel,
        ecart: difference(reel, budget),
        categories: siennes.map((ligne) => ({
          ...ligne,
          consomme: pourcentEntier(ligne.reel, ligne.budget),
        })),
      },
    ];
  });
}
