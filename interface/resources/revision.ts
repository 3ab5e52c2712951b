// Mass revision of library prices by a percentage: each new price is the old one times
// (1 + p/100), exact, rounded half-up to the library currency's own decimals, both by the core.
// A result of 0 or less leaves the price alone; all changes are one state, so one undo step.
import type { EtatRessources } from "../enregistrements/ressources";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { definirPrixBibliotheque, bibliothequeModifiable } from "./prixBibliotheque";

export type NoyauRevision = Pick<FonctionsNoyau, "prixRevises">;

const VARIATION = /^([+-]?)(\d+)(?:\.(\d+))?$/u;

/** The variation typed in the dialog as a percentage text, when it is a signed decimal that is
 * not zero and above −100. */
export function lireVariation(saisie: string): string | undefined {
  const texte = saisie.replace(",", ".").trim();
  const morceaux = VARIATION.exec(texte);
  if (!morceaux) return undefined;
  const [, signe = "", entiers = "", decimales = ""] = morceaux;
  const entier = entiers.replace(/^0+/u, "");
  if (entier === "" && /^0*$/u.test(decimales)) return undefined;
  if (signe === "-" && entier.length >= 3) return undefined;
  return texte.startsWith("+") ? texte.slice(1) : texte;
}

/** The new price of each old one (ids to decimal texts), or null where it would be 0 or less or
 * the old price does not read; in one crossing of the core. */
export function prixRevises(
  noyau: NoyauRevision,
  anciens: Readonly<Record<string, string>>,
  pourcent: string,
  devise: string,
): Record<string, string | null> {
  const revises = noyau.prixRevises(anciens, pourcent, devise);
  return revises.ok ? revises.resultat : {};
}

/** Revises the prices the library holds for the given resources; refused (state unchanged) for
 * an unknown or non-editable library or an invalid percentage. */
export function reviserPrix(
  etat: EtatRessources,
  bibliothequeId: string,
  ids: readonly string[],
  pourcent: string,
  horodatage: string,
  noyau: NoyauRevision,
): EtatRessources {
  const bibliotheque = etat.bibliotheques[bibliothequeId];
  const variation = lireVariation(pourcent);
  if (!bibliotheque || !bibliothequeModifiable(etat, bibliothequeId) || variation === undefined)
    return etat;
  const anciens: Record<string, string> = {};
  for (const id of ids) {
    const prix = bibliotheque.prix[id];
    if (prix) anciens[id] = prix.valeur;
  }
  const valeurs: Record<string, string> = {};
  for (const [id, valeur] of Object.entries(
    prixRevises(noyau, anciens, variation, bibliotheque.devise),
  )) {
    if (valeur !== null) valeurs[id] = valeur;
  }
  return definirPrixBibliotheque(etat, bibliothequeId, valeurs, horodatage);
}
