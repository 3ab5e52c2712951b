// The project form's values: validation against the register's rules, and the currency that
// follows the country until the user picks one.
import { devisePays } from "../commun/pays";
import type { ValeursFormulaire } from "./affaires";

/** The fields as typed; the deadline is "" when absent. */
export interface ChampsFormulaire {
  readonly nom: string;
  readonly client: string;
  readonly pays: string;
  readonly devise: string;
  readonly dateLimiteRemise: string;
}

export type ErreursFormulaire = Partial<Record<keyof ChampsFormulaire, string | undefined>>;

const LONGUEUR_MAX = 200;

function dateValide(texte: string): boolean {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(texte)) return false;
  const date = new Date(`${texte}T00:00:00Z`);
  return !Number.isNaN(date.getTime()) && date.toISOString().startsWith(texte);
}

/** The values to save, or the translation key of each invalid field's message. */
export function validerFormulaire(
  champs: ChampsFormulaire,
): { ok: true; valeurs: ValeursFormulaire } | { ok: false; erreurs: ErreursFormulaire } {
  const nom = champs.nom.trim();
  const client = champs.client.trim();
  const erreurs: ErreursFormulaire = {};
  if (nom === "") erreurs.nom = "affaires.formulaire.nomRequis";
  else if (nom.length > LONGUEUR_MAX) erreurs.nom = "affaires.formulaire.tropLong";
  if (client.length > LONGUEUR_MAX) erreurs.client = "affaires.formulaire.tropLong";
  if (!/^[A-Z]{2}$/.test(champs.pays)) erreurs.pays = "affaires.formulaire.paysInvalide";
  if (!/^[A-Z]{3}$/.test(champs.devise)) erreurs.devise = "affaires.formulaire.deviseInvalide";
  if (champs.dateLimiteRemise !== "" && !dateValide(champs.dateLimiteRemise)) {
    erreurs.dateLimiteRemise = "affaires.formulaire.dateInvalide";
  }
  if (Object.keys(erreurs).length > 0) return { ok: false, erreurs };
  return {
    ok: true,
    valeurs: {
      nom,
      client: client === "" ? null : client,
      pays: champs.pays,
      devise: champs.devise,
      dateLimiteRemise: champs.dateLimiteRemise === "" ? null : champs.dateLimiteRemise,
    },
  };
}

/** The country's currency, else the company's. */
export function deviseDuPaysOu(pays: string, deviseEntreprise: string): string {
  return devisePays(pays) ?? deviseEntreprise;
}
