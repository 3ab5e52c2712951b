// The translated message of a failed members, invitations or sharing call.
import type { TFunction } from "i18next";
import { ErreurService } from "../../../session/service";

/** The failure's code; with `parChamp`, a refusal naming a field reads `invalide_<field>`. */
export function codeErreurEquipe(erreur: unknown, parChamp = false): string {
  if (!(erreur instanceof ErreurService)) return "interne";
  if (parChamp && erreur.champ) return `invalide_${erreur.champ.split(".").at(-1) ?? ""}`;
  return erreur.code;
}

/** Codes without a message read as an unexpected error. */
export function messageErreurEquipe(t: TFunction, erreur: unknown, parChamp = false): string {
  return t([`membres.erreurs.${codeErreurEquipe(erreur, parChamp)}`, "membres.erreurs.interne"]);
}
