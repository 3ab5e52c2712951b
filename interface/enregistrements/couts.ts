// An actual cost entry of a project.
import { decimal, liste, objet, parmi, texte, type Lecteur } from "./lecture";
import { RACINE } from "./metre";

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

const CATEGORIES: readonly CategorieCout[] = [
  "materiau",
  "main_oeuvre",
  "materiel",
  "sous_traitance",
  "frais_chantier",
];

/** A cost entry; one of a category this client does not know is dropped. */
export const lireCout: Lecteur<CoutReel> = objet<CoutReel>({
  date: texte(""),
  libelle: texte(""),
  reference: texte(""),
  montant: decimal(""),
  categorie: parmi(CATEGORIES),
  lotId: texte(RACINE),
  id: texte(),
});

export const lireCouts: Lecteur<readonly CoutReel[]> = liste(lireCout);
