import { describe, expect, it } from "vitest";
import { date, nomPays, tempsRelatif } from "./format";
import { devisePays, packPays, paysTries } from "./pays";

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
    expect(devisePays("GQ")).toBe("XAF");
    expect(devisePays("XX")).toBeUndefined();
  });

  it("gives a country's pack, or a pack with the fallback currency and no VAT", () => {
    expect(packPays("CM", "EUR")).toEqual({
      code: "CM",
      devise: "XAF",
      tva: "19.25",
      document: "dqe",
      identifiants: ["RCCM", "NIU"],
    });
    expect(packPays("FR", "XOF").document).toBe("dpgf");
    expect(packPays("GH", "GHS")).toEqual({
      code: "GH",
      devise: "GHS",
      tva: null,
      document: "dqe",
      identifiants: [],
    });
  });
});
