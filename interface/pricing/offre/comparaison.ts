// What the comparison dialog compares: the project's versions, oldest first, then the study in
// progress photographed from the records as they are; and how its differences are written.
import { ARBRE_VIDE } from "../../enregistrements/metre";
import type { Affaire } from "../../enregistrements/affaire";
import type { LigneVersion, VersionOffre } from "../../enregistrements/versions";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import type { ContenuVersion } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { parametresDe, useParametres } from "../parametres";
import { usePrix } from "../prix";

/** The key of the study in progress among the choices. */
export const ACTUELLE = "actuelle";

export interface ChoixVersion {
  readonly cle: string;
  /** Undefined for the study in progress. */
  readonly version?: VersionOffre;
  readonly lignes: readonly LigneVersion[];
}

/** The study in progress as it would be submitted now; undefined when it has no bill of
 * quantities. */
export function photographieActuelle(
  noyau: Pick<FonctionsNoyau, "photographieDqe">,
  affaire: Pick<Affaire, "id" | "statut" | "devise">,
): ContenuVersion | undefined {
  const reponse = noyau.photographieDqe({
    affaire: { id: affaire.id, statut: affaire.statut, devise: affaire.devise },
    metre: useMetre.getState().metres[affaire.id] ?? ARBRE_VIDE,
    prix: usePrix.getState().projets[affaire.id] ?? null,
    ressources: useRessources.getState().etat,
    parametres: parametresDe(useParametres.getState()),
  });
  return reponse.ok ? (reponse.resultat ?? undefined) : undefined;
}

/** Every version, oldest first, then the study in progress. */
export function choixVersions(
  versions: readonly VersionOffre[],
  actuelle: ContenuVersion | undefined,
): readonly ChoixVersion[] {
  return [
    ...versions.map((version) => ({ cle: version.id, version, lignes: version.lignes })),
    { cle: ACTUELLE, lignes: actuelle?.lignes ?? [] },
  ];
}

/** The reference starts on the first version, the compared side on the study in progress. */
export function choixInitiaux(choix: readonly ChoixVersion[]): { a: string; b: string } {
  return { a: choix[0]?.cle ?? ACTUELLE, b: ACTUELLE };
}

/** Amounts are shown in the study's currency, else the first version's, else the company's. */
export function deviseComparaison(
  actuelle: ContenuVersion | undefined,
  versions: readonly VersionOffre[],
  deviseEntreprise: string,
): string {
  return actuelle?.devise ?? versions[0]?.devise ?? deviseEntreprise;
}
