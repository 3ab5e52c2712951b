import { describe, expect, it } from "vitest";
import { arrondirTexte, decimalesDevise, formaterMontant, formaterQuantite } from "./format";

// French groups with a narrow no-break space and puts the currency after a no-break space.
const FINE = "\u202f";
const INSECABLE = "\u00a0";

describe("arrondirTexte", () => {
  it.each([
    ["2.5", 0, "3"],
    ["-2.5", 0, "-3"],
    ["1.005", 2, "1.01"],
    ["1.2344", 3, "1.234"],
    ["99.995", 2, "100"],
    ["0.9995", 3, "1"],
    ["-0.0004", 3, "0"],
    ["12.30", 3, "12.3"],
    ["7", 2, "7"],
    // Beyond what a binary float holds, every digit is kept.
    ["123456789012345678901234.5", 0, "123456789012345678901235"],
    ["abc", 2, null],
    ["1e3", 2, null],
    ["1,5", 2, null],
  ])("%s to %i places gives %s", (texte, decimales, attendu) => {
    expect(arrondirTexte(texte, decimales)).toBe(attendu);
  });
});

describe("formaterQuantite", () => {
  it.each([
    ["", "fr", ""],
    ["  ", "en", ""],
    ["1234567.8915", "fr", `1${FINE}234${FINE}567,892`],
    ["1234567.8915", "en", "1,234,567.892"],
    ["12.5", "en", "12.5"],
    ["-0.0004", "fr", "0"],
    ["123456789012345678.0005", "en", "123,456,789,012,345,678.001"],
    ["pas un nombre", "fr", "pas un nombre"],
  ] as const)("%j in %s", (texte, langue, attendu) => {
    expect(formaterQuantite(texte, langue)).toBe(attendu);
  });

  it("lays Arabic out with the locale's own marks", () => {
    expect(formaterQuantite("-1234.5", "ar")).toBe(
      new Intl.NumberFormat("ar", { maximumFractionDigits: 3 }).format(-1234.5),
    );
  });
});

describe("formaterMontant", () => {
  it.each([
    ["", "EUR", "fr", ""],
    ["1234.5", "XOF", "fr", `1${FINE}234,5${INSECABLE}F${FINE}CFA`],
    ["1234", "XOF", "fr", `1${FINE}234${INSECABLE}F${FINE}CFA`],
    ["1234", "EUR", "fr", `1${FINE}234,00${INSECABLE}€`],
    ["1234", "EUR", "en", "€1,234.00"],
    ["0.005", "USD", "en", "$0.01"],
    ["-0.004", "USD", "en", "$0.00"],
    ["12.345", "TND", "en", `TND${INSECABLE}12.35`],
    ["5", "EURO", "fr", "5 EURO"],
    ["-1234.567", "XOF", "fr", `-1${FINE}234,57${INSECABLE}F${FINE}CFA`],
  ] as const)("%j %s in %s", (texte, devise, langue, attendu) => {
    expect(formaterMontant(texte, devise, langue)).toBe(attendu);
  });
});

describe("decimalesDevise", () => {
  it.each([
    ["XOF", 0],
    ["XAF", 0],
    ["TND", 3],
    ["EUR", 2],
    ["ZZZ", 2],
    ["EURO", 2],
  ])("%s has %i", (devise, attendu) => {
    expect(decimalesDevise(devise)).toBe(attendu);
  });
});
