// Countries offered in forms, each with its currency.
import type { CodeLangue } from "./i18n/traduction";
import { nomPays } from "./format";

export const PAYS: readonly { code: string; devise: string }[] = [
  ...["CI", "SN", "ML", "BF", "BJ", "TG", "NE", "GW"].map((code) => ({ code, devise: "XOF" })),
  ...["CM", "GA", "CG", "TD", "CF", "GQ"].map((code) => ({ code, devise: "XAF" })),
  { code: "GN", devise: "GNF" },
  { code: "CD", devise: "CDF" },
  { code: "MR", devise: "MRU" },
  { code: "GH", devise: "GHS" },
  { code: "NG", devise: "NGN" },
  { code: "MA", devise: "MAD" },
  { code: "DZ", devise: "DZD" },
  { code: "TN", devise: "TND" },
  { code: "EG", devise: "EGP" },
  { code: "SA", devise: "SAR" },
  { code: "AE", devise: "AED" },
  { code: "QA", devise: "QAR" },
  { code: "FR", devise: "EUR" },
  { code: "BE", devise: "EUR" },
  { code: "CH", devise: "CHF" },
  { code: "CA", devise: "CAD" },
  { code: "US", devise: "USD" },
];

export function deviseDuPays(code: string): string | undefined {
  return PAYS.find((pays) => pays.code === code)?.devise;
}

export const DEVISES: readonly string[] = [...new Set(PAYS.map((pays) => pays.devise))];

/** The countries with their names in the language, in the language's alphabetical order. */
export function paysTries(langue: CodeLangue): { code: string; nom: string }[] {
  const ordre = new Intl.Collator(langue);
  return PAYS.map(({ code }) => ({ code, nom: nomPays(code, langue) })).sort((a, b) =>
    ordre.compare(a.nom, b.nom),
  );
}
