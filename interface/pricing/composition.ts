// An item's composition against the library: its link state, the lines that cost it, the
// fingerprint of the library's lines when the project's copy was made, and the record changes
// that copy, drop, re-date or compare that copy. Each change gives back the same record when
// nothing changes.
import type { Carte } from "../enregistrements/carte";
import { PRIX_POSTE_DEFAUT, type PrixPoste, type PrixProjet } from "../enregistrements/prix";
import type { LigneComposition, Ouvrage } from "../enregistrements/ressources";
import { avecEntree } from "../store/cartes";

export type EtatLien = "lie" | "modifie" | "ouvrage_supprime" | "sans_ouvrage";

type Lignes = readonly LigneComposition[];
type Ouvrages = Carte<Ouvrage>;

export const posteDe = (prix: PrixProjet, posteId: string): PrixPoste =>
  prix.postes[posteId] ?? PRIX_POSTE_DEFAUT;

const ouvrageDe = (poste: PrixPoste, ouvrages: Ouvrages): Ouvrage | undefined =>
  poste.ouvrageId === null ? undefined : ouvrages[poste.ouvrageId];

export function etatLien(poste: PrixPoste, ouvrages: Ouvrages): EtatLien {
  if (poste.composition !== null) return "modifie";
  if (poste.ouvrageId === null) return "sans_ouvrage";
  return ouvrageDe(poste, ouvrages) ? "lie" : "ouvrage_supprime";
}

const AUCUNE_LIGNE: Lignes = [];

/** The item's own copy, else its assembly's lines, else none. */
export function compositionEffective(poste: PrixPoste, ouvrages: Ouvrages): Lignes {
  return poste.composition ?? ouvrageDe(poste, ouvrages)?.lignes ?? AUCUNE_LIGNE;
}

/** [[resource, quantity, waste], …] as compact JSON: line ids and other fields do not count. */
export const empreinteComposition = (lignes: Lignes): string =>
  JSON.stringify(lignes.map((ligne) => [ligne.ressourceId, ligne.quantite, ligne.perte]));

function avecPoste(prix: PrixProjet, posteId: string, poste: PrixPoste): PrixProjet {
  return { ...prix, postes: avecEntree(prix.postes, posteId, poste) };
}

/** The edit applied to the item's copy; the first edit of a linked item makes that copy from
 * its assembly's lines and keeps their fingerprint. Nothing without copy nor assembly. */
export function modifierComposition(
  prix: PrixProjet,
  posteId: string,
  ouvrages: Ouvrages,
  edition: (lignes: Lignes) => Lignes,
): PrixProjet {
  const poste = posteDe(prix, posteId);
  if (poste.composition !== null) {
    const composition = edition(poste.composition);
    return composition === poste.composition
      ? prix
      : avecPoste(prix, posteId, { ...poste, composition });
  }
  const ouvrage = ouvrageDe(poste, ouvrages);
  if (!ouvrage) return prix;
  const composition = edition(ouvrage.lignes);
  if (composition === ouvrage.lignes) return prix;
  return avecPoste(prix, posteId, {
    ...poste,
    composition,
    empreinteOrigine: empreinteComposition(ouvrage.lignes),
  });
}

/** Drops the copy: the item follows its assembly again. */
export function revenirBibliotheque(prix: PrixProjet, posteId: string): PrixProjet {
  const poste = posteDe(prix, posteId);
  if (poste.composition === null && poste.empreinteOrigine === null) return prix;
  return avecPoste(prix, posteId, { ...poste, composition: null, empreinteOrigine: null });
}

/** Takes the assembly's current lines as the origin of the copy, which stays as it is. */
export function garderMaVersion(prix: PrixProjet, posteId: string, ouvrages: Ouvrages): PrixProjet {
  const poste = posteDe(prix, posteId);
  const ouvrage = ouvrageDe(poste, ouvrages);
  if (!ouvrage) return prix;
  const empreinteOrigine = empreinteComposition(ouvrage.lignes);
  return empreinteOrigine === poste.empreinteOrigine
    ? prix
    : avecPoste(prix, posteId, { ...poste, empreinteOrigine });
}

/** The assembly changed since the item's copy was made from it. */
export function nouvelleVersionDisponible(poste: PrixPoste, ouvrages: Ouvrages): boolean {
  const ouvrage = ouvrageDe(poste, ouvrages);
  return (
    poste.composition !== null &&
    ouvrage !== undefined &&
    poste.empreinteOrigine !== empreinteComposition(ouvrage.lignes)
  );
}

export type Difference =
  | {
      readonly statut: "modifiee";
      readonly avant: LigneComposition;
      readonly apres: LigneComposition;
    }
  | { readonly statut: "retiree"; readonly avant: LigneComposition }
  | { readonly statut: "ajoutee"; readonly apres: LigneComposition };

/** Each line keyed by its resource and the number of earlier lines on the same resource, so
 * the second line on a resource meets the other list's second. */
function parCle(lignes: Lignes): Map<string, LigneComposition> {
  const vus = new Map<string | null, number>();
  const resultat = new Map<string, LigneComposition>();
  for (const ligne of lignes) {
    const rang = vus.get(ligne.ressourceId) ?? 0;
    vus.set(ligne.ressourceId, rang + 1);
    resultat.set(`${ligne.ressourceId ?? ""}#${String(rang)}`, ligne);
  }
  return resultat;
}

/** My lines against the library's: changed and removed in my order, then added in theirs. */
export function comparerCompositions(miennes: Lignes, bibliotheque: Lignes): Difference[] {
  const mesCles = parCle(miennes);
  const leursCles = parCle(bibliotheque);
  const differences: Difference[] = [];
  for (const [cle, avant] of mesCles) {
    const apres = leursCles.get(cle);
    if (!apres) differences.push({ statut: "retiree", avant });
    else if (apres.quantite !== avant.quantite || apres.perte !== avant.perte)
      differences.push({ statut: "modifiee", avant, apres });
  }
  for (const [cle, apres] of leursCles) {
    if (!mesCles.has(cle)) differences.push({ statut: "ajoutee", apres });
  }
  return differences;
}
