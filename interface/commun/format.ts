// Formatting of dates, relative times and names for every view, over the platform's locale
// services. Amounts and quantities are formatted by valeurs/format.ts.
import type { CodeLangue } from "./i18n/traduction";

const DATE_CALENDAIRE = /^\d{4}-\d{2}-\d{2}$/;

/** A calendar date ("2025-03-01") is the same day everywhere, so it is read in UTC. */
export function date(iso: string, langue: CodeLangue): string {
  const valeur = new Date(iso);
  if (Number.isNaN(valeur.getTime())) return iso;
  return new Intl.DateTimeFormat(langue, {
    dateStyle: "medium",
    ...(DATE_CALENDAIRE.test(iso) ? { timeZone: "UTC" } : {}),
  }).format(valeur);
}

/** A whole percentage (67 for 67 %) laid out as the language writes it. */
export function pourcentage(valeur: number, langue: CodeLangue): string {
  return new Intl.NumberFormat(langue, { style: "percent" }).format(valeur / 100);
}

const UNITES: readonly [Intl.RelativeTimeFormatUnit, number][] = [
  ["year", 31_536_000],
  ["month", 2_592_000],
  ["day", 86_400],
  ["hour", 3_600],
  ["minute", 60],
];

// Formatters are costly to build and a grid formats a relative time per row: one per language.
const formatsRelatifs = new Map<CodeLangue, Intl.RelativeTimeFormat>();

export function tempsRelatif(iso: string, maintenant: Date, langue: CodeLangue): string {
  let format = formatsRelatifs.get(langue);
  if (!format) {
    format = new Intl.RelativeTimeFormat(langue, { numeric: "auto" });
    formatsRelatifs.set(langue, format);
  }
  const secondes = (new Date(iso).getTime() - maintenant.getTime()) / 1000;
  if (Number.isNaN(secondes)) return iso;
  const trouvee = UNITES.find(([, taille]) => Math.abs(secondes) >= taille);
  if (!trouvee) return format.format(0, "minute");
  const [unite, taille] = trouvee;
  return format.format(Math.round(secondes / taille), unite);
}

function nomAffiche(type: "region" | "currency", code: string, langue: CodeLangue): string {
  try {
    return new Intl.DisplayNames(langue, { type, fallback: "code" }).of(code) ?? code;
  } catch {
    return code;
  }
}

export const nomPays = (code: string, langue: CodeLangue) => nomAffiche("region", code, langue);
export const nomDevise = (code: string, langue: CodeLangue) => nomAffiche("currency", code, langue);
