// The pricing record's changes, pure: each gives back the same record when it changes nothing,
// so the store records no step for it.
import { sansEntree, type Carte } from "../store/cartes";
import {
  PRIX_POSTE_DEFAUT,
  type MoyenChantier,
  type PourcentsK,
  type PrixPoste,
  type PrixProjet,
} from "../enregistrements/prix";

export type ChampsPrixPoste = Partial<PrixPoste>;

const CHAMPS_DU_DEBOURSE: readonly (keyof PrixPoste)[] = ["debourse", "source", "ouvrageId"];

/** Merges the fields into the item's pricing (the default when it has none). Changing how the
 * direct cost is obtained, without a new origin, drops the priced file's origin. */
export function modifierPoste(
  prix: PrixProjet,
  posteId: string,
  champs: ChampsPrixPoste,
): PrixProjet {
  const avant = prix.postes[posteId] ?? PRIX_POSTE_DEFAUT;
  const fusion: Record<string, unknown> = { ...avant, ...champs };
  if (!("origine" in champs) && CHAMPS_DU_DEBOURSE.some((champ) => champ in champs)) {
    delete fusion.origine;
  }
  const apres = fusion as unknown as PrixPoste;
  const cles = new Set([...Object.keys(avant), ...Object.keys(apres)]);
  const inchange =
    prix.postes[posteId] !== undefined &&
    [...cles].every((cle) => avant[cle as keyof PrixPoste] === apres[cle as keyof PrixPoste]);
  if (inchange) return prix;
  if (prix.postes[posteId] === undefined && egauxAuDefaut(apres)) return prix;
  return { ...prix, postes: { ...prix.postes, [posteId]: apres } };
}

function egauxAuDefaut(poste: PrixPoste): boolean {
  const cles = new Set([...Object.keys(poste), ...Object.keys(PRIX_POSTE_DEFAUT)]);
  return [...cles].every(
    (cle) => poste[cle as keyof PrixPoste] === PRIX_POSTE_DEFAUT[cle as keyof PrixPoste],
  );
}

/** The item follows that library assembly, without a project copy. */
export function lierPoste(prix: PrixProjet, posteId: string, ouvrageId: string): PrixProjet {
  return modifierPoste(prix, posteId, {
    source: "ouvrage",
    ouvrageId,
    composition: null,
    empreinteOrigine: null,
  });
}

/** The empty text removes the lot's profit. */
export function definirBeneficeLot(prix: PrixProjet, lotId: string, texte: string): PrixProjet {
  const avant = prix.beneficeLots[lotId];
  if (texte === "") {
    if (avant === undefined) return prix;
    return { ...prix, beneficeLots: sansEntree(prix.beneficeLots, lotId) };
  }
  if (avant === texte) return prix;
  return { ...prix, beneficeLots: { ...prix.beneficeLots, [lotId]: texte } };
}

/** Null removes the project's override: the company's value applies again. */
export function definirPourcentProjet(
  prix: PrixProjet,
  nom: keyof PourcentsK,
  texte: string | null,
): PrixProjet {
  const avant = prix.k[nom];
  if (texte === null) {
    if (avant === undefined) return prix;
    return { ...prix, k: sansEntree(prix.k, nom) };
  }
  if (avant === texte) return prix;
  return { ...prix, k: { ...prix.k, [nom]: texte } };
}

type ChampOptionnel = "majorationMateriaux" | "tva";

function definirOptionnel(prix: PrixProjet, champ: ChampOptionnel, texte: string | null) {
  if ((prix[champ] ?? null) === texte) return prix;
  if (texte === null) {
    return sansEntree(prix as unknown as Carte<unknown>, champ) as unknown as PrixProjet;
  }
  return { ...prix, [champ]: texte };
}

/** Null removes the override. */
export const definirMajoration = (prix: PrixProjet, texte: string | null) =>
  definirOptionnel(prix, "majorationMateriaux", texte);

/** Null removes the override. */
export const definirTva = (prix: PrixProjet, texte: string | null) =>
  definirOptionnel(prix, "tva", texte);

export function definirMoyens(prix: PrixProjet, moyens: readonly MoyenChantier[]): PrixProjet {
  return prix.moyens === moyens ? prix : { ...prix, moyens };
}
