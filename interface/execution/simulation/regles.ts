// The rules of a price increase as the dialog edits them.
import type { RegleHausse } from "../../valeurs/execution";

export const NATURES_HAUSSE: readonly RegleHausse["nature"][] = [
  "toutes",
  "materiau",
  "main_oeuvre",
  "materiel",
  "sous_traitance",
];

export function nouvelleRegle(id: string): RegleHausse {
  return { id, nature: "materiau", mot: "", pourcent: "" };
}

/** A percentage as typed: digits, the point and the minus sign kept, a comma read as a point. */
export function pourcentTape(texte: string): string {
  return texte.replace(/,/gu, ".").replace(/[^\d.-]/gu, "");
}

/** Whether a rule takes part in the simulation: one with an empty percentage is ignored. */
export function regleActive(regle: RegleHausse): boolean {
  return regle.pourcent.trim() !== "";
}
