// The message code of a failed sign-in or registration.
import type { TFunction } from "i18next";

const CHAMP_INVALIDE = "demande_invalide";

/** An account error keeps its code, except an invalid field, which names the field
 * (`organisation.nom` gives `invalide_nom`); any other failure is `interne`. */
export function codeErreurCompte(erreur: unknown): string {
  if (typeof erreur !== "object" || erreur === null) return "interne";
  const { code, champ } = erreur as { code?: unknown; champ?: unknown };
  if (typeof code !== "string") return "interne";
  if (code === CHAMP_INVALIDE && typeof champ === "string" && champ !== "") {
    return `invalide_${champ.split(".").at(-1) ?? champ}`;
  }
  return code;
}

export const LONGUEUR_MIN_MOT_DE_PASSE = 10;

/** The translated message of a failure; unknown codes read as an unexpected error. */
export function messageErreurCompte(t: TFunction, erreur: unknown): string {
  const code = codeErreurCompte(erreur);
  return t([`compte.erreurs.${code}`, "compte.erreurs.interne"], {
    min: LONGUEUR_MIN_MOT_DE_PASSE,
  });
}
