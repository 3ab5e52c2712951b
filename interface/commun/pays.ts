// Countries offered in forms, each with its currency, and the country packs: what a company
// or a project in a country starts from (currency, VAT, document family, legal identifiers).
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

export function devisePays(code: string): string | undefined {
  return PAYS.find((pays) => pays.code === code)?.devise;
}

export interface PackPays {
  readonly code: string;
  readonly devise: string;
  /** Standard VAT rate in percent; null for a country without pack. */
  readonly tva: string | null;
  /** Family of the bill of quantities document. */
  readonly document: "dqe" | "dpgf";
  /** Names of the legal identifiers, in display order. */
  readonly identifiants: readonly string[];
}

const PACKS: readonly PackPays[] = [
  { code: "CI", devise: "XOF", tva: "18", document: "dqe", identifiants: ["RCCM", "NCC"] },
  { code: "CM", devise: "XAF", tva: "19.25", document: "dqe", identifiants: ["RCCM", "NIU"] },
  {
    code: "FR",
    devise: "EUR",
    tva: "20",
    document: "dpgf",
    identifiants: ["SIRET", "RCS", "TVA intracom."],
  },
  {
    code: "MA",
    devise: "MAD",
    tva: "20",
    document: "dqe",
    identifiants: ["RC", "IF", "ICE", "Patente"],
  },
  { code: "SN", devise: "XOF", tva: "18", document: "dqe", identifiants: ["RCCM", "NINEA"] },
];

/** The country's pack; for any other country, a pack with the fallback currency and nothing
 * else. */
export function packPays(code: string, deviseRepli: string): PackPays {
  return (
    PACKS.find((pack) => pack.code === code) ?? {
      code,
      devise: deviseRepli,
      tva: null,
      document: "dqe",
      identifiants: [],
    }
  );
}

export const DEVISES: readonly string[] = [...new Set(PAYS.map((pays) => pays.devise))];

/** The countries with their names in the language, in the language's alphabetical order. */
export function paysTries(langue: CodeLangue): { code: string; nom: string }[] {
  const ordre = new Intl.Collator(langue);
  return PAYS.map(({ code }) => ({ code, nom: nomPays(code, langue) })).sort((a, b) =>
    ordre.compare(a.nom, b.nom),
  );
}
