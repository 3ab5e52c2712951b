// What the assemblies cost and how their crews rebuild, asked of the core: the direct cost of a
// composition with the active library's prices, a crew member's cost per day, and an assembly
// update that rebuilds its crew lines.
import type { Carte } from "../enregistrements/carte";
import type {
  EtatRessources,
  LigneComposition,
  Ouvrage,
  PrixBibliotheque,
} from "../enregistrements/ressources";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ResultatComposition } from "../valeurs/chiffrage";
import { texteCanonique } from "../store/empreinte";
import { modifierOuvrage, type ChampsOuvrage } from "./ouvrages";

export type NoyauOuvrages = Pick<
  FonctionsNoyau,
  | "debourseComposition"
  | "facteurTemps"
  | "coutEquipeParUnite"
  | "tempsParUnite"
  | "modifierOuvrageEtReconstruire"
>;

type Prix = Carte<PrixBibliotheque>;

const parOuvrage = new WeakMap<
  readonly LigneComposition[],
  { prix: Prix; resultat: ResultatComposition | undefined }
>();

/** The direct cost of one unit: each line's amount or error and the total of the counted lines;
 * kept while the lines and the prices are the same objects. */
export function debourseOuvrage(
  noyau: NoyauOuvrages,
  lignes: readonly LigneComposition[],
  prix: Prix,
): ResultatComposition | undefined {
  const connu = parOuvrage.get(lignes);
  if (connu?.prix === prix) return connu.resultat;
  const reponse = noyau.debourseComposition(
    lignes.map((ligne) => ({
      quantite: ligne.quantite,
      pertePourcent: ligne.perte,
      prixUnitaire: ligne.ressourceId === null ? null : (prix[ligne.ressourceId]?.valeur ?? null),
    })),
  );
  const resultat = reponse.ok ? reponse.resultat : undefined;
  parOuvrage.set(lignes, { prix, resultat });
  return resultat;
}

/** Whether the length of a working day reads above 0 hours. */
export const heuresValides = (noyau: NoyauOuvrages, heuresParJour: string) =>
  noyau.facteurTemps("h", heuresParJour).ok;

/** A member's cost per day: the price times the time factor of its unit (h: hours per day,
 * j: 1); undefined without price, time unit or valid day. */
export function coutParJour(
  noyau: Pick<FonctionsNoyau, "facteurTemps" | "debourseComposition">,
  prix: string | undefined,
  unite: string,
  heuresParJour: string,
): string | undefined {
  if (prix === undefined) return undefined;
  const facteur = noyau.facteurTemps(unite, heuresParJour);
  if (!facteur.ok || facteur.resultat === null) return undefined;
  // the exact product price × factor, as a one-line costing
  const produit = noyau.debourseComposition([
    { quantite: facteur.resultat, pertePourcent: "", prixUnitaire: prix },
  ]);
  return produit.ok && produit.resultat.lignesEnErreur === 0 ? produit.resultat.total : undefined;
}

/** Merges the fields into the assembly and rebuilds its crew lines; with a working day that
 * does not read above 0 the crew is not rebuilt (it would drop the hourly members' lines). */
export function modifierEtReconstruire(
  noyau: NoyauOuvrages,
  etat: EtatRessources,
  ouvrageId: string,
  champs: ChampsOuvrage,
  heuresParJour: string,
  nouvelId: () => string,
): EtatRessources {
  const ouvrage = etat.ouvrages[ouvrageId];
  if (!ouvrage) return etat;
  if (!heuresValides(noyau, heuresParJour)) return modifierOuvrage(etat, ouvrageId, champs);
  const membres = (champs.equipe ?? ouvrage.equipe ?? []).length;
  const ids = Array.from({ length: membres }, nouvelId);
  // the core needs the catalogue (units) and this assembly only
  const entree: EtatRessources = {
    ...etat,
    bibliotheques: {},
    ordreBibliotheques: [],
    bibliothequeActive: null,
    affectations: {},
    surcharges: {},
    ouvrages: { [ouvrageId]: ouvrage },
    ordreOuvrages: [ouvrageId],
  };
  const reponse = noyau.modifierOuvrageEtReconstruire(
    entree,
    ouvrageId,
    champs,
    heuresParJour,
    ids,
  );
  const reconstruit: Ouvrage | undefined = reponse.ok
    ? reponse.resultat.ouvrages[ouvrageId]
    : undefined;
  if (!reconstruit || texteCanonique(reconstruit) === texteCanonique(ouvrage)) {
    return reponse.ok ? etat : modifierOuvrage(etat, ouvrageId, champs);
  }
  return { ...etat, ouvrages: { ...etat.ouvrages, [ouvrageId]: reconstruit } };
}
