// The review of an analysed price list: which rows each filter shows, the ticks (rows are known
// by their row in the sheet) and the rows an apply would record.
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";

export const FILTRES = ["tout", "alertes", "hausses", "baisses", "nouvelles"] as const;
export type FiltreTarif = (typeof FILTRES)[number];

const DANS_FILTRE: Readonly<Record<FiltreTarif, (ligne: LigneTarifAnalysee) => boolean>> = {
  tout: (ligne) => ligne.statut !== "inchange",
  alertes: (ligne) => ligne.alerte,
  hausses: (ligne) => ligne.statut === "hausse",
  baisses: (ligne) => ligne.statut === "baisse",
  nouvelles: (ligne) => ligne.statut === "nouvelle" || ligne.statut === "sans_prix",
};

export function lignesDuFiltre(
  lignes: readonly LigneTarifAnalysee[],
  filtre: FiltreTarif,
): LigneTarifAnalysee[] {
  return lignes.filter(DANS_FILTRE[filtre]);
}

export function comptesFiltres(lignes: readonly LigneTarifAnalysee[]): Record<FiltreTarif, number> {
  return Object.fromEntries(
    FILTRES.map((filtre) => [filtre, lignes.filter(DANS_FILTRE[filtre]).length]),
  ) as Record<FiltreTarif, number>;
}

export const cochesInitiales = (lignes: readonly LigneTarifAnalysee[]): ReadonlySet<number> =>
  new Set(lignes.filter((ligne) => ligne.coche).map((ligne) => ligne.source));

/** Ticks or unticks the shown rows, leaving the others as they are. */
export function cocherLignes(
  coches: ReadonlySet<number>,
  lignes: readonly LigneTarifAnalysee[],
  cocher: boolean,
): ReadonlySet<number> {
  const suivantes = new Set(coches);
  for (const { source } of lignes) {
    if (cocher) suivantes.add(source);
    else suivantes.delete(source);
  }
  return suivantes;
}

/** The ticked rows an apply records, in review order: unchanged prices never are. */
export const lignesAAppliquer = (
  lignes: readonly LigneTarifAnalysee[],
  coches: ReadonlySet<number>,
): LigneTarifAnalysee[] =>
  lignes.filter((ligne) => coches.has(ligne.source) && ligne.statut !== "inchange");
