// The projects home's listing: stage filters with their counts, the accent- and case-blind
// search, and the stored choice between table and cards.
import { CLES, ecrirePreference, lirePreference } from "../commun/preferences";
import type { Affaire, Statut } from "../enregistrements/affaire";
import { normaliser } from "../commun/texte";

export const FILTRES = ["toutes", "etude", "attente", "obtenues", "closes"] as const;
export type Filtre = (typeof FILTRES)[number];

const ETAPES: Readonly<Record<Exclude<Filtre, "toutes">, readonly Statut[]>> = {
  etude: ["brouillon"],
  attente: ["remise"],
  obtenues: ["gagnee", "execution"],
  closes: ["terminee", "perdue", "abandonnee"],
};

const dansFiltre = (affaire: Affaire, filtre: Filtre) =>
  filtre === "toutes" || ETAPES[filtre].includes(affaire.statut);

/** The projects of the stage whose name or client contains the search text, in their order. */
export function filtrerAffaires(
  affaires: readonly Affaire[],
  filtre: Filtre,
  recherche: string,
): Affaire[] {
  const cherche = normaliser(recherche.trim());
  return affaires.filter(
    (affaire) =>
      dansFiltre(affaire, filtre) &&
      (cherche === "" || normaliser(`${affaire.nom} ${affaire.client ?? ""}`).includes(cherche)),
  );
}

/** Projects per stage, among all of them (the search does not change the counts). */
export function comptesParFiltre(affaires: readonly Affaire[]): Record<Filtre, number> {
  return Object.fromEntries(
    FILTRES.map((filtre) => [filtre, affaires.filter((a) => dansFiltre(a, filtre)).length]),
  ) as Record<Filtre, number>;
}

export type Vue = "liste" | "cartes";

/** Any other stored value, or a storage that cannot be read, gives the table. */
export function lireVue(): Vue {
  return lirePreference(CLES.vueAffaires) === "cartes" ? "cartes" : "liste";
}

export function ecrireVue(vue: Vue): void {
  ecrirePreference(CLES.vueAffaires, vue);
}
