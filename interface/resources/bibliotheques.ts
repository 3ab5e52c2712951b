// The price libraries' pure operations: the default library (the first), the library of a
// project, deletion and its refusals, assignments and project prices.
import { avecEntree, sansEntree } from "../store/cartes";
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";

export type ChampsBibliotheque = Partial<Omit<Bibliotheque, "id" | "prix">>;

export function creerBibliotheque(
  etat: EtatRessources,
  id: string,
  champs: ChampsBibliotheque = {},
): EtatRessources {
  const bibliotheque: Bibliotheque = {
    id,
    nom: "",
    zone: "",
    devise: "XOF",
    periode: "",
    ...champs,
    prix: {},
  };
  return {
    ...etat,
    bibliotheques: avecEntree(etat.bibliotheques, id, bibliotheque),
    ordreBibliotheques: [...etat.ordreBibliotheques, id],
  };
}

/** A copy with its prices under a new id and name, right after the source. */
export function dupliquerBibliotheque(
  etat: EtatRessources,
  source: string,
  id: string,
  nom: string,
): EtatRessources {
  const modele = etat.bibliotheques[source];
  if (!modele) return etat;
  const rang = etat.ordreBibliotheques.indexOf(source);
  return {
    ...etat,
    bibliotheques: avecEntree(etat.bibliotheques, id, { ...modele, id, nom }),
    ordreBibliotheques: [
      ...etat.ordreBibliotheques.slice(0, rang + 1),
      id,
      ...etat.ordreBibliotheques.slice(rang + 1),
    ],
  };
}

export function modifierBibliotheque(
  etat: EtatRessources,
  id: string,
  champs: ChampsBibliotheque,
): EtatRessources {
  const bibliotheque = etat.bibliotheques[id];
  if (!bibliotheque) return etat;
  return {
    ...etat,
    bibliotheques: avecEntree(etat.bibliotheques, id, { ...bibliotheque, ...champs }),
  };
}

/** The library the Resources page shows and edits. */
export function rendreActive(etat: EtatRessources, id: string): EtatRessources {
  return etat.bibliothequeActive === id || !etat.bibliotheques[id]
    ? etat
    : { ...etat, bibliothequeActive: id };
}

export const bibliothequeDefaut = (etat: EtatRessources): string | undefined =>
  etat.ordreBibliotheques[0];

/** The assigned library when the project has an entry (none when it is null), else the
 * default library. */
export function bibliothequeDuProjet(etat: EtatRessources, projet: string): string | null {
  if (Object.hasOwn(etat.affectations, projet)) return etat.affectations[projet] ?? null;
  return bibliothequeDefaut(etat) ?? null;
}

export function projetsUtilisant(
  etat: EtatRessources,
  bibliotheque: string,
  projets: readonly string[],
): string[] {
  return projets.filter((projet) => bibliothequeDuProjet(etat, projet) === bibliotheque);
}

/** Moves the library to the front; projects without an entry first get one naming the former
 * default, so they keep their library. */
export function rendreParDefaut(
  etat: EtatRessources,
  id: string,
  projets: readonly string[],
): EtatRessources {
  const ancienne = bibliothequeDefaut(etat);
  if (!etat.bibliotheques[id] || ancienne === id || ancienne === undefined) return etat;
  let affectations = etat.affectations;
  for (const projet of projets) {
    if (!Object.hasOwn(affectations, projet))
      affectations = avecEntree(affectations, projet, ancienne);
  }
  return {
    ...etat,
    affectations,
    ordreBibliotheques: [id, ...etat.ordreBibliotheques.filter((autre) => autre !== id)],
  };
}

export type RefusSuppression = "derniere" | "utilisee";

export function refusSuppressionBibliotheque(
  etat: EtatRessources,
  id: string,
  projets: readonly string[],
): RefusSuppression | undefined {
  if (etat.ordreBibliotheques.length <= 1) return "derniere";
  return projetsUtilisant(etat, id, projets).length > 0 ? "utilisee" : undefined;
}

export function supprimerBibliotheque(
  etat: EtatRessources,
  id: string,
  projets: readonly string[],
): EtatRessources {
  if (!etat.bibliotheques[id] || refusSuppressionBibliotheque(etat, id, projets)) return etat;
  const ordreBibliotheques = etat.ordreBibliotheques.filter((autre) => autre !== id);
  const affectations = Object.fromEntries(
    Object.entries(etat.affectations).filter(([, bibliotheque]) => bibliotheque !== id),
  );
  return {
    ...etat,
    bibliotheques: sansEntree(etat.bibliotheques, id),
    ordreBibliotheques,
    affectations,
    bibliothequeActive:
      etat.bibliothequeActive === id ? (ordreBibliotheques[0] ?? null) : etat.bibliothequeActive,
  };
}

/** Refused for an unknown library; null means project prices only. */
export function affecterBibliotheque(
  etat: EtatRessources,
  projet: string,
  bibliotheque: string | null,
): EtatRessources {
  if (bibliotheque !== null && !etat.bibliotheques[bibliotheque]) return etat;
  if (Object.hasOwn(etat.affectations, projet) && etat.affectations[projet] === bibliotheque)
    return etat;
  return { ...etat, affectations: avecEntree(etat.affectations, projet, bibliotheque) };
}

/** The empty text removes the project's price. */
export function definirPrixProjet(
  etat: EtatRessources,
  projet: string,
  ressource: string,
  valeur: string,
): EtatRessources {
  const prix = etat.surcharges[projet] ?? {};
  const suivants =
    valeur === "" ? sansEntree(prix, ressource) : avecEntree(prix, ressource, valeur);
  if (suivants === prix || (valeur !== "" && prix[ressource] === valeur)) return etat;
  return { ...etat, surcharges: avecEntree(etat.surcharges, projet, suivants) };
}

export interface Couverture {
  readonly renseignes: number;
  readonly total: number;
  readonly plusAncien: string | undefined;
  readonly plusRecent: string | undefined;
}

export function couverture(etat: EtatRessources, bibliothequeId: string): Couverture {
  const prix = etat.bibliotheques[bibliothequeId]?.prix ?? {};
  let renseignes = 0;
  let plusAncien: string | undefined;
  let plusRecent: string | undefined;
  for (const id of etat.ordreRessources) {
    const entree = prix[id];
    if (!entree) continue;
    renseignes += 1;
    if (plusAncien === undefined || entree.majLe < plusAncien) plusAncien = entree.majLe;
    if (plusRecent === undefined || entree.majLe > plusRecent) plusRecent = entree.majLe;
  }
  return { renseignes, total: etat.ordreRessources.length, plusAncien, plusRecent };
}
