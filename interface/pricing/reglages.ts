// The company settings' rules as the settings page applies them: reading a typed number, the
// country and its pack, the currency code, the overheads rate from the accounts, the target K,
// and the crews rebuilt for a new working day.
import { devisePays, packPays } from "../commun/pays";
import type { ParametresEntreprise } from "../enregistrements/parametres";
import type { PourcentsK } from "../enregistrements/prix";
import type { EtatRessources } from "../enregistrements/ressources";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ReponseNoyau } from "../valeurs/liaison";

function resultat<T>(reponse: ReponseNoyau<T>): T | null {
  return reponse.ok ? reponse.resultat : null;
}

/** What a number field accepts: any number (the profit), none below 0, or only above 0. */
export type RegleNombre = "libre" | "positif" | "strictementPositif";

export type ErreurChamp =
  "parametres.erreurs.nombre" | "parametres.erreurs.positif" | "parametres.erreurs.heures";

/** The canonical text of a typed number ("" for a blank field, refused above 0 only), or the
 * message the field shows. */
export function lireChampNombre(
  texte: string,
  regle: RegleNombre,
  noyau: Pick<FonctionsNoyau, "lireNombre">,
): { valeur: string } | { erreur: ErreurChamp } {
  const lu = noyau.lireNombre(texte);
  const erreur: ErreurChamp =
    regle === "libre"
      ? "parametres.erreurs.nombre"
      : regle === "positif"
        ? "parametres.erreurs.positif"
        : "parametres.erreurs.heures";
  if (!lu.ok) return { erreur };
  const valeur = lu.resultat ?? "";
  const negatif = valeur.startsWith("-");
  if (regle === "positif" && negatif) return { erreur };
  if (regle === "strictementPositif" && (valeur === "" || valeur === "0" || negatif))
    return { erreur };
  return { valeur };
}

/** A stored decimal as a field shows it: the point replaced by a comma. */
export const texteChamp = (valeur: string) => valeur.replace(".", ",");

/** The company in that country: its pack's currency (for a country without pack, the country
 * list's, else the current one) and, when the pack has one, its VAT rate. */
export function choisirPays(parametres: ParametresEntreprise, pays: string): ParametresEntreprise {
  const pack = packPays(pays, devisePays(pays) ?? parametres.devise);
  return {
    ...parametres,
    entreprise: { ...parametres.entreprise, pays },
    devise: pack.devise,
    ...(pack.tva === null ? {} : { tva: pack.tva }),
  };
}

/** The typed currency in capitals when it is exactly three letters A to Z, else null. */
export function lireDevise(texte: string): string | null {
  const code = texte.trim().toUpperCase();
  return /^[A-Z]{3}$/.test(code) ? code : null;
}

/** Overheads ÷ turnover × 100 rounded half-up to 2 decimals, when both amounts read, the
 * overheads are not negative and the turnover is above 0; else null. The core's site-costs rate
 * is the same calculation: one lump sum over a base. */
export function tauxFraisGeneraux(
  comptabilite: ParametresEntreprise["comptabilite"],
  noyau: Pick<FonctionsNoyau, "lireNombre" | "totauxMoyens">,
): string | null {
  const frais = resultat(noyau.lireNombre(comptabilite.fraisGenerauxAnnuels));
  const chiffreAffaires = resultat(noyau.lireNombre(comptabilite.caPrevu));
  if (frais == null || chiffreAffaires == null || frais.startsWith("-")) return null;
  const totaux = resultat(
    noyau.totauxMoyens(
      [
        {
          id: "frais",
          categorie: "autre",
          designation: "",
          mode: "forfait",
          montant: frais,
          duree: "",
          nombre: "1",
        },
      ],
      chiffreAffaires,
    ),
  );
  return totaux?.pourcent ?? null;
}

/** Two percentage texts equal as decimals, an empty text counting 0. */
export function memesPourcents(
  a: string,
  b: string,
  noyau: Pick<FonctionsNoyau, "versDecimal">,
): boolean {
  const canonique = (texte: string) =>
    resultat(noyau.versDecimal(texte.trim() === "" ? "0" : texte));
  return canonique(a) !== null && canonique(a) === canonique(b);
}

/** The profit in percent, to 4 decimals, that gives the target K with the other four
 * percentages; null when the K or the percentages do not read. */
export function beneficePourKVise(
  kVise: string,
  pourcents: PourcentsK,
  noyau: Pick<FonctionsNoyau, "lireNombre" | "beneficePourK">,
): string | null {
  const k = resultat(noyau.lireNombre(kVise));
  if (k == null) return null;
  const { fraisChantier, fraisGeneraux, fraisAdministratifs, aleas } = pourcents;
  const autres = { fraisChantier, fraisGeneraux, fraisAdministratifs, aleas };
  return resultat(noyau.beneficePourK(k, autres))?.pourcent ?? null;
}

/** Every assembly with a crew gets its crew lines rebuilt for the new working day; the same
 * state when none has a crew or a rebuild is refused. */
export function reconstruireEquipes(
  etat: EtatRessources,
  heuresParJour: string,
  noyau: Pick<FonctionsNoyau, "reconstruireLignesEquipe">,
  nouvelId: () => string,
): EtatRessources {
  let suivant = etat;
  for (const id of etat.ordreOuvrages) {
    const membres = etat.ouvrages[id]?.equipe ?? [];
    if (membres.length === 0) continue;
    const ids = membres.map(() => nouvelId());
    suivant = resultat(noyau.reconstruireLignesEquipe(suivant, id, heuresParJour, ids)) ?? suivant;
  }
  return suivant;
}
