// The budget table's rows from the core's budget: each group the core sums (top-level lots in
// tree order, then the costs outside any lot) with its categories' rows in a fixed order.
import type {
  CalculBudget,
  CategorieBudget,
  GroupeBudget,
  LigneBudget,
} from "../../valeurs/execution";

const ORDRE_CATEGORIES: readonly CategorieBudget[] = [
  "materiau",
  "main_oeuvre",
  "materiel",
  "sous_traitance",
  "frais_chantier",
  "non_ventile",
];

export interface GroupeLot extends GroupeBudget {
  /** Code and designation joined by a space; null for the costs outside any lot. */
  readonly libelle: string | null;
  readonly categories: readonly LigneBudget[];
}

export function groupesBudget({ lots, lignes, groupes }: CalculBudget): GroupeLot[] {
  const libelles = new Map(
    lots.map(({ id, code, designation }) => [id, [code, designation].filter(Boolean).join(" ")]),
  );
  return groupes.map((groupe) => ({
    ...groupe,
    libelle: libelles.get(groupe.lot) ?? null,
    categories: lignes
      .filter((ligne) => ligne.lot === groupe.lot)
      .sort(
        (a, b) => ORDRE_CATEGORIES.indexOf(a.categorie) - ORDRE_CATEGORIES.indexOf(b.categorie),
      ),
  }));
}
