// A project's prices: where the price of a resource comes from (project price, else the project's
// library), which currency rule applies, the age of library prices, and the completion of the
// missing prices in one new state.
import type { EtatRessources, PrixBibliotheque, SourcePrix } from "../enregistrements/ressources";
import { bibliothequeDuProjet, definirPrixProjet } from "./bibliotheques";
import { bibliothequeModifiable, definirPrixBibliotheque } from "./prixBibliotheque";

export type OriginePrixProjet =
  | { readonly type: "projet"; readonly valeur: string }
  | {
      readonly type: "bibliotheque";
      readonly valeur: string;
      readonly bibliothequeId: string;
      readonly majLe: string;
      readonly source: SourcePrix;
    };

/** The project price whatever its value, else the price in the project's library, else none. */
export function originePrixProjet(
  etat: EtatRessources,
  projet: string,
  ressource: string,
): OriginePrixProjet | undefined {
  const propre = etat.surcharges[projet];
  if (propre && Object.hasOwn(propre, ressource)) {
    return { type: "projet", valeur: propre[ressource] ?? "" };
  }
  const bibliothequeId = bibliothequeDuProjet(etat, projet);
  const entree =
    bibliothequeId === null ? undefined : etat.bibliotheques[bibliothequeId]?.prix[ressource];
  if (bibliothequeId === null || !entree) return undefined;
  const { valeur, majLe } = entree;
  return { type: "bibliotheque", valeur, bibliothequeId, majLe, source: entree.source ?? "saisie" };
}

export type RegleDevise = "bibliotheque" | "projet" | "entreprise";

/** The project's currency: its library's, else the project's own, else the company's. */
export function deviseDuProjet(
  etat: EtatRessources,
  projet: string,
  deviseAffaire: string,
  deviseEntreprise: string,
): { readonly devise: string; readonly regle: RegleDevise } {
  const id = bibliothequeDuProjet(etat, projet);
  const deBibliotheque = id === null ? "" : (etat.bibliotheques[id]?.devise ?? "");
  if (deBibliotheque !== "") return { devise: deBibliotheque, regle: "bibliotheque" };
  if (deviseAffaire !== "") return { devise: deviseAffaire, regle: "projet" };
  return { devise: deviseEntreprise, regle: "entreprise" };
}

/** 180 days: a library price updated longer ago is old. */
export const AGE_PRIX_ANCIEN_MS = 15_552_000_000;

export function prixAncien(entree: PrixBibliotheque, maintenant: Date): boolean {
  const date = Date.parse(entree.majLe);
  return !Number.isNaN(date) && date < maintenant.getTime() - AGE_PRIX_ANCIEN_MS;
}

export type CibleCompletion = "projet" | "bibliotheque";

export interface PrixComplete {
  readonly ressourceId: string;
  /** A canonical decimal above 0. */
  readonly valeur: string;
  readonly source: SourcePrix;
}

/** Sets the project prices, or the prices of the project's library when it has one and it is
 * editable (otherwise nothing is written), in one new state. */
export function appliquerCompletion(
  etat: EtatRessources,
  projet: string,
  cible: CibleCompletion,
  prix: readonly PrixComplete[],
  horodatage: string,
): EtatRessources {
  if (cible === "projet") {
    return prix.reduce(
      (courant, { ressourceId, valeur }) => definirPrixProjet(courant, projet, ressourceId, valeur),
      etat,
    );
  }
  const bibliotheque = bibliothequeDuProjet(etat, projet);
  if (bibliotheque === null || !bibliothequeModifiable(etat, bibliotheque)) return etat;
  const parSource = new Map<SourcePrix, Record<string, string>>();
  for (const { ressourceId, valeur, source } of prix) {
    parSource.set(source, { ...parSource.get(source), [ressourceId]: valeur });
  }
  let suivant = etat;
  for (const [source, valeurs] of parSource) {
    suivant = definirPrixBibliotheque(suivant, bibliotheque, valeurs, horodatage, source);
  }
  return suivant;
}
