// A cost entry as typed or pasted, checked field by field before it reaches the store.
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { CategorieCout, CoutReel } from "../../enregistrements/couts";
import { RACINE } from "../../enregistrements/metre";
import { estDateCalendaire, lireMontant } from "./montant";

export const CATEGORIES_COUT: readonly CategorieCout[] = [
  "materiau",
  "main_oeuvre",
  "materiel",
  "sous_traitance",
  "frais_chantier",
];

export type SaisieCout = Omit<CoutReel, "id">;

/** The fields a translated message names when they do not hold (`budget.erreurs.*`). */
export type ChampErrone = "date" | "libelle" | "montant" | "lot" | "categorie";

export type CoutVerifie =
  | { readonly cout: SaisieCout; readonly erreurs?: undefined }
  | { readonly erreurs: readonly ChampErrone[] };

/**
 * The entry with its label trimmed and its amount canonical, or the fields that do not hold:
 * a calendar date, a label, a non-negative amount, a top-level lot of the take-off (`lots`) or
 * `racine`, and a category other than `non_ventile`.
 */
export function verifierCout(
  saisie: SaisieCout,
  lots: readonly string[],
  langue: CodeLangue,
): CoutVerifie {
  const montant = lireMontant(saisie.montant, langue);
  const libelle = saisie.libelle.trim();
  const erreurs: ChampErrone[] = [];
  if (!estDateCalendaire(saisie.date)) erreurs.push("date");
  if (libelle === "") erreurs.push("libelle");
  if (montant === null) erreurs.push("montant");
  if (saisie.lotId !== RACINE && !lots.includes(saisie.lotId)) erreurs.push("lot");
  if (!CATEGORIES_COUT.includes(saisie.categorie)) erreurs.push("categorie");
  if (erreurs.length > 0 || montant === null) return { erreurs };
  return { cout: { ...saisie, libelle, reference: saisie.reference.trim(), montant } };
}

/** The list with the entries added at its end. */
export function avecCouts(couts: readonly CoutReel[], nouveaux: readonly CoutReel[]) {
  return nouveaux.length === 0 ? couts : [...couts, ...nouveaux];
}

/** The list with the entry of the same id replaced; the same list when it is missing or equal. */
export function avecCoutModifie(couts: readonly CoutReel[], cout: CoutReel) {
  const rang = couts.findIndex(({ id }) => id === cout.id);
  const ancien = couts[rang];
  if (!ancien || (Object.keys(cout) as (keyof CoutReel)[]).every((k) => ancien[k] === cout[k])) {
    return couts;
  }
  return couts.with(rang, cout);
}

/** The list without the entry; the same list when it is missing. */
export function sansCout(couts: readonly CoutReel[], id: string) {
  return couts.some((cout) => cout.id === id) ? couts.filter((cout) => cout.id !== id) : couts;
}
