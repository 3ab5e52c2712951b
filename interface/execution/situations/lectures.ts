// How the claims page reads what is typed: percentages and index values (positive numbers read
// by the core), the formula's numbers and codes as stored, the adjustment coefficient.
import type { FormuleRevision } from "../../enregistrements/situations";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import type { Lecture } from "./ChampSaisie";

export type NoyauLecture = Pick<FonctionsNoyau, "lireNombre">;

const POSITIF = "parametres.erreurs.positif";

/** A positive number or an empty text; a negative or unreadable one is refused. */
export function lirePositif(noyau: NoyauLecture, texte: string): Lecture {
  const lu = noyau.lireNombre(texte);
  if (!lu.ok || lu.resultat?.startsWith("-")) return { erreur: POSITIF };
  return { valeur: lu.resultat ?? "" };
}

/** The adjustment coefficient: an empty entry stores "1". */
export function lireCoefficient(noyau: NoyauLecture, texte: string): Lecture {
  const lu = lirePositif(noyau, texte);
  return "valeur" in lu && lu.valeur === "" ? { valeur: "1" } : lu;
}

/** A formula number as typed: spaces removed, a comma read as a point; checked by the
 * formula's validation, never refused here. */
export const nombreFormule = (texte: string): Lecture => ({
  valeur: texte.replace(/\s+/g, "").replace(",", "."),
});

/** An index code: trimmed, upper case. */
export const codeIndice = (texte: string): Lecture => ({ valeur: texte.trim().toUpperCase() });

/** A date field's "YYYY-MM-DD"; an empty one is refused. */
export const lireDate = (texte: string): Lecture =>
  /^\d{4}-\d{2}-\d{2}$/.test(texte) ? { valeur: texte } : { erreur: "situations.dateInvalide" };

/** A stored decimal as a field shows it: the point replaced by a comma. */
export const avecVirgule = (valeur: string) => valeur.replace(".", ",");

/** "0.15 + 0.85·BT01/BT01₀", "?" for a blank part. */
export function resumeFormule(formule: FormuleRevision): string {
  const partie = (texte: string) => (texte.trim() === "" ? "?" : texte.trim());
  return [
    partie(formule.fixe),
    ...formule.termes.map(
      ({ code, coefficient }) => `${partie(coefficient)}·${partie(code)}/${partie(code)}₀`,
    ),
  ].join(" + ");
}
