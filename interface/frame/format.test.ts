import { describe, expect, it } from "vitest";
import { date, decimalesDevise, montant, nomPays, quantite, tempsRelatif } from "./format";
import { deviseDuPays, paysTries } from "./pays";

const espaces = (texte: string) => texte.replace(/[\u202f\u00a0]/g, " ");

describe("amounts and quantities", () => {
  it.each([
    ["", "XOF", ""],
    ["1234567.5", "XOF", "1 234 567,5 F CFA"],
    [" 1234,567 ", "EUR", "1 234,57 €"],
    // 40 significant digits survive: a binary float would round them away.
    [
      "123456789012345678901234567890.125",
      "XOF",
      "123 456 789 012 345 678 901 234 567 890,13 F CFA",
    ],
    ["12.5", "ZZZZ", "12,5 ZZZZ"],
    ["n/a", "XOF", "n/a"],
  ])("montant(%j, %s)", (valeur, devise, attendu) => {
    expect(espaces(montant(valeur, devise, "fr"))).toBe(attendu);
  });

  it.each([
    ["", "fr", ""],
    ["1234.56789", "fr", "1 234,568"],
    ["1234.5", "en", "1,234.5"],
    ["-0.0004", "en", "-0"],
  ] as const)("quantite(%j) in %s", (valeur, langue, attendu) => {
    expect(espaces(quantite(valeur, langue))).toBe(attendu);
  });

  it.each([
    ["XOF", 0],
    ["EUR", 2],
    ["TND", 3],
    ["pas une devise", 2],
  ])("decimalesDevise(%s)", (devise, attendu) => {
    expect(decimalesDevise(devise)).toBe(attendu);
  });
});

describe("dates", () => {
  it("keeps a calendar date on its day whatever the time zone", () => {
    expect(date("2025-03-01", "fr")).toBe("1 mars 2025");
  });

  it.each([
    ["2025-01-01T11:59:40Z", "cette minute-ci"],
    ["2025-01-01T11:58:00Z", "il y a 2 minutes"],
    ["2024-12-31T12:00:00Z", "hier"],
    ["2025-01-03T12:00:00Z", "après-demain"],
    ["2023-12-01T12:00:00Z", "l’année dernière"],
    ["2022-06-01T12:00:00Z", "il y a 3 ans"],
  ])("tempsRelatif(%s)", (iso, attendu) => {
    expect(tempsRelatif(iso, new Date("2025-01-01T12:00:00Z"), "fr")).toBe(attendu);
  });
});

describe("countries", () => {
  it("names a country in the language, or shows its code", () => {
    expect(nomPays("CI", "fr")).toBe("Côte d’Ivoire");
    expect(nomPays("CI", "en")).toBe("Côte d’Ivoire");
    expect(nomPays("SN", "ar")).toBe("السنغال");
    expect(nomPays("pas un code", "fr")).toBe("pas un code");
  });

  it("sorts by name with the language's collation and finds each currency", () => {
    const codes = paysTries("fr").map((pays) => pays.code);
    expect(codes.slice(0, 4)).toEqual(["DZ", "SA", "BE", "BJ"]);
    // "Égypte" among the E, not after the Z as a code-point sort would put it.
    expect(codes.indexOf("EG")).toBeLessThan(codes.indexOf("FR"));
    expect(deviseDuPays("GQ")).toBe("XAF");
    expect(deviseDuPays("XX")).toBeUndefined();
  });
});
