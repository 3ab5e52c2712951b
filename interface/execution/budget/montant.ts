// Amounts and dates as a user types or pastes them, in the language of the interface: a decimal
// comma or point, grouped thousands, Arabic-Indic digits, the date in the language's order.
import type { CodeLangue } from "../../commun/i18n/traduction";

const CHIFFRES_ARABES = /[\u0660-\u0669\u06f0-\u06f9]/gu;
const BLANCS = /[\s\u00a0\u202f]/gu;

/** Arabic-Indic and Persian digits as ASCII digits, the Arabic separators as "," and ".". */
function chiffresLatins(texte: string): string {
  return texte
    .replace(CHIFFRES_ARABES, (c) => String((c.codePointAt(0) ?? 0) & 0xf))
    .replace(/\u066b/gu, ",")
    .replace(/\u066c/gu, "\u00a0");
}

/** The digits without leading zeros, and the decimals without trailing zeros. */
function canonique(entiers: string, decimales: string): string {
  const partieEntiere = entiers.replace(/^0+(?=\d)/u, "");
  const partieDecimale = decimales.replace(/0+$/u, "");
  return partieDecimale ? `${partieEntiere}.${partieDecimale}` : partieEntiere;
}

/** The character the language groups thousands with in a typed number, when it is "," or ".". */
function separateurMilliers(langue: CodeLangue): string {
  return langue === "en" ? "," : "";
}

/**
 * A non-negative amount as canonical decimal text, or null when it does not read. Spaces are
 * grouping; with both "," and "." the last one is the decimal point and the other groups
 * thousands; one kind repeated groups thousands; one kind once is the decimal point, except the
 * language's own grouping character followed by exactly three digits ("1,234" in English).
 */
export function lireMontant(texte: string, langue: CodeLangue): string | null {
  const brut = chiffresLatins(texte).replace(BLANCS, "");
  if (!/^\d[\d.,]*$|^[.,]\d+$/u.test(brut)) return null;
  const positions = [...brut.matchAll(/[.,]/gu)].map(({ index }) => index);
  const derniere = positions.at(-1);
  if (derniere === undefined) return canonique(brut, "");
  const decimal = brut.charAt(derniere);
  const genres = new Set(positions.map((i) => brut.charAt(i)));
  const groupes = (partie: string) => /^\d{1,3}(?:[.,]\d{3})*$/u.test(partie);
  if (genres.size === 2) {
    const entiers = brut.slice(0, derniere);
    if (entiers.includes(decimal) || !groupes(entiers)) return null;
    const decimales = brut.slice(derniere + 1);
    return /^\d+$/u.test(decimales) ? canonique(entiers.replace(/[.,]/gu, ""), decimales) : null;
  }
  const groupement =
    positions.length > 1 ||
    (decimal === separateurMilliers(langue) && /^\d{1,3}[.,]\d{3}$/u.test(brut));
  if (groupement) return groupes(brut) ? canonique(brut.replace(/[.,]/gu, ""), "") : null;
  const [entiers = "", decimales = ""] = brut.split(decimal);
  return canonique(entiers || "0", decimales);
}

const DATE_ISO = /^(\d{4})-(\d{2})-(\d{2})$/u;

/** Whether "YYYY-MM-DD" names a day of the calendar. */
export function estDateCalendaire(texte: string): boolean {
  const morceaux = DATE_ISO.exec(texte);
  if (!morceaux) return false;
  const jour = new Date(`${texte}T00:00:00Z`);
  return !Number.isNaN(jour.getTime()) && jour.toISOString().startsWith(texte);
}

const ordres = new Map<CodeLangue, readonly ("day" | "month" | "year")[]>();

/** The order of day, month and year in the language's numeric dates. */
function ordreDate(langue: CodeLangue): readonly ("day" | "month" | "year")[] {
  let ordre = ordres.get(langue);
  if (!ordre) {
    ordre = new Intl.DateTimeFormat(langue, { day: "numeric", month: "numeric", year: "numeric" })
      .formatToParts(new Date(Date.UTC(2026, 11, 17)))
      .flatMap(({ type }) => (type === "day" || type === "month" || type === "year" ? [type] : []));
    ordres.set(langue, ordre);
  }
  return ordre;
}

/**
 * A date as "YYYY-MM-DD", or null when it does not read: ISO, or three numbers in the language's
 * order separated by "/", "." or "-" (a two-digit year is in the 2000s).
 */
export function lireDate(texte: string, langue: CodeLangue): string | null {
  const propre = chiffresLatins(texte)
    .replace(/[\u200e\u200f\u061c]/gu, "")
    .trim();
  if (DATE_ISO.test(propre)) return estDateCalendaire(propre) ? propre : null;
  const nombres = /^(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4})$/u.exec(propre)?.slice(1);
  if (!nombres) return null;
  const valeurs = Object.fromEntries(ordreDate(langue).map((partie, i) => [partie, nombres[i]]));
  const { day = "", month = "", year = "" } = valeurs;
  if (year.length !== 2 && year.length !== 4) return null;
  const iso = `${year.length === 2 ? `20${year}` : year}-${month.padStart(2, "0")}-${day.padStart(2, "0")}`;
  return estDateCalendaire(iso) ? iso : null;
}
