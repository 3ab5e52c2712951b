// Formatting for every view, over the platform's locale services. Numbers arrive as canonical
// decimal text and are handed to Intl as text, so no digit goes through a binary float.
import type { CodeLangue } from "./i18n/traduction";

const DECIMAL = /^-?\d+(\.\d+)?$/;

/** The decimal text of a typed or stored value ("1234,5" reads as "1234.5"), or null. */
function texteDecimal(valeur: string): string | null {
  const texte = valeur.trim().replace(",", ".");
  return DECIMAL.test(texte) ? texte : null;
}

function nombre(texte: string, langue: CodeLangue, decimales: number): string {
  return new Intl.NumberFormat(langue, { maximumFractionDigits: decimales }).format(
    texte as Intl.StringNumericLiteral,
  );
}

/** Empty for an empty value; a value that is not a number is shown as it is. */
export function montant(valeur: string, devise: string, langue: CodeLangue): string {
  if (valeur.trim() === "") return "";
  const texte = texteDecimal(valeur);
  if (texte === null) return valeur.trim();
  try {
    return new Intl.NumberFormat(langue, {
      style: "currency",
      currency: devise,
      minimumFractionDigits: 0,
      maximumFractionDigits: 2,
    }).format(texte as Intl.StringNumericLiteral);
  } catch {
    return `${nombre(texte, langue, 2)} ${devise}`;
  }
}

export function quantite(valeur: string, langue: CodeLangue): string {
  if (valeur.trim() === "") return "";
  const texte = texteDecimal(valeur);
  return texte === null ? valeur.trim() : nombre(texte, langue, 3);
}

export function decimalesDevise(devise: string): number {
  try {
    return (
      new Intl.NumberFormat("en", { style: "currency", currency: devise }).resolvedOptions()
        .maximumFractionDigits ?? 2
    );
  } catch {
    return 2;
  }
}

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

const UNITES: readonly [Intl.RelativeTimeFormatUnit, number][] = [
  ["year", 31_536_000],
  ["month", 2_592_000],
  ["day", 86_400],
  ["hour", 3_600],
  ["minute", 60],
];

export function tempsRelatif(iso: string, maintenant: Date, langue: CodeLangue): string {
  const format = new Intl.RelativeTimeFormat(langue, { numeric: "auto" });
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
