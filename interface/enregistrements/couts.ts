// An actual cost entry of a project.

export type CategorieCout =
  "materiau" | "main_oeuvre" | "materiel" | "sous_traitance" | "frais_chantier";

export interface CoutReel {
  /** Invoice date, "YYYY-MM-DD". */
  readonly date: string;
  readonly libelle: string;
  readonly reference: string;
  readonly montant: string;
  readonly categorie: CategorieCout;
  /** A top-level lot of the take-off, or `racine`. */
  readonly lotId: string;
  readonly id: string;
}
