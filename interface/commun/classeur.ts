// What the application's workbooks share: number formats, fills, borders, formulas carrying the
// application's figures as cached results, and the download of the written file.
import type { Border, Fill } from "exceljs";

export const BORDURE: Partial<Border> = { style: "thin" };

/** "#,##0" for a currency without decimals, "#,##0.00" for two… */
export function formatMonnaie(decimales: number): string {
  return decimales > 0 ? `#,##0.${"0".repeat(decimales)}` : "#,##0";
}

export const remplissage = (argb: string): Fill => ({
  type: "pattern",
  pattern: "solid",
  fgColor: { argb },
});

/** A formula with the application's value as its cached result. */
export const formule = (texte: string, resultat: string) => ({
  formula: texte,
  result: Number(resultat),
});

/** "18" for "18.000", "0" for an empty rate: the rate as the formula and the label write it. */
export function tauxSimple(taux: string): string {
  const valeur = Number(taux.trim() === "" ? "0" : taux);
  return String(Number.isFinite(valeur) ? valeur : 0);
}

/** "<label> <project>.xlsx", the characters files may not hold turned into spaces; `defaut`
 * when nothing is left. */
export function nomFichierClasseur(libelle: string, projet: string, defaut: string): string {
  const nom = `${libelle} ${projet}`
    .replace(/[\\/:*?"<>|]+/g, " ")
    .replace(/\s+/g, " ")
    .trim()
    .slice(0, 120);
  return `${nom === "" ? defaut : nom}.xlsx`;
}

const TYPE_XLSX = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

/** Hands the workbook's bytes to the browser as a download. */
export function telechargerClasseur(octets: ArrayBuffer, nom: string): void {
  const adresse = URL.createObjectURL(new Blob([octets], { type: TYPE_XLSX }));
  const lien = window.document.createElement("a");
  lien.href = adresse;
  lien.download = nom;
  lien.click();
  setTimeout(() => {
    URL.revokeObjectURL(adresse);
  }, 30_000);
}
