import { describe, expect, it } from "vitest";
import type { CoutReel } from "../../enregistrements/couts";
import { lireCollage, type ContexteCollage } from "./collage";
import { lireDate, lireMontant } from "./montant";
import { avecCoutModifie, sansCout, verifierCout, type SaisieCout } from "./saisieCout";

describe("amounts as typed or pasted", () => {
  it.each([
    ["1200", "fr", "1200"],
    ["1 200,50", "fr", "1200.5"],
    ["1\u202f200,50", "fr", "1200.5"],
    ["1.234,56", "fr", "1234.56"],
    ["1,234.56", "fr", "1234.56"],
    ["1.234.567", "fr", "1234567"],
    ["12.5", "fr", "12.5"],
    ["1,234", "fr", "1.234"],
    ["1,234", "en", "1234"],
    ["1,5", "en", "1.5"],
    ["1234,567", "en", "1234.567"],
    [",5", "fr", "0.5"],
    ["5.", "fr", "5"],
    ["007,50", "fr", "7.5"],
    ["١٢٣٤٫٥", "ar", "1234.5"],
    ["-12", "fr", null],
    ["", "fr", null],
    ["12,3,4", "fr", null],
    ["1.2.3", "fr", null],
    ["1,2.3,4", "fr", null],
    ["12 €", "fr", null],
    ["1.234,5.6", "fr", null],
  ] as const)("%j in %s reads %j", (texte, langue, attendu) => {
    expect(lireMontant(texte, langue)).toBe(attendu);
  });
});

describe("dates as pasted", () => {
  it.each([
    ["2026-12-17", "fr", "2026-12-17"],
    ["17/12/2026", "fr", "2026-12-17"],
    ["7.1.26", "fr", "2026-01-07"],
    ["12/17/2026", "en", "2026-12-17"],
    ["17/12/2026", "en", null],
    ["١٧/١٢/٢٠٢٦", "ar", "2026-12-17"],
    ["31/02/2026", "fr", null],
    ["2026-02-30", "fr", null],
    ["17/12/226", "fr", null],
    ["hier", "fr", null],
  ] as const)("%j in %s reads %j", (texte, langue, attendu) => {
    expect(lireDate(texte, langue)).toBe(attendu);
  });
});

const SAISIE: SaisieCout = {
  date: "2026-12-17",
  libelle: "  Ciment CIMAF ",
  reference: " F-12 ",
  montant: "1 200,5",
  categorie: "materiau",
  lotId: "lot1",
};

describe("a cost entry checked", () => {
  it("is kept trimmed with a canonical amount", () => {
    expect(verifierCout(SAISIE, ["lot1"], "fr")).toEqual({
      cout: { ...SAISIE, libelle: "Ciment CIMAF", reference: "F-12", montant: "1200.5" },
    });
    expect(verifierCout({ ...SAISIE, lotId: "racine" }, [], "fr").erreurs).toBeUndefined();
  });

  it("names every field that does not hold, in the order of the line", () => {
    const fautive = {
      date: "2026-13-01",
      libelle: " ",
      reference: "",
      montant: "-5",
      categorie: "non_ventile",
      lotId: "ancien",
    } as unknown as SaisieCout;
    expect(verifierCout(fautive, ["lot1"], "fr")).toEqual({
      erreurs: ["date", "libelle", "montant", "lot", "categorie"],
    });
  });

  it("changes and deletes by id, giving the same list when nothing changes", () => {
    const cout: CoutReel = { ...SAISIE, id: "c1" };
    const liste = [cout, { ...cout, id: "c2" }];
    expect(avecCoutModifie(liste, { ...cout })).toBe(liste);
    expect(avecCoutModifie(liste, { ...cout, id: "absent" })).toBe(liste);
    expect(avecCoutModifie(liste, { ...cout, montant: "9" }).map((c) => c.montant)).toEqual([
      "9",
      "1 200,5",
    ]);
    expect(sansCout(liste, "absent")).toBe(liste);
    expect(sansCout(liste, "c1").map((c) => c.id)).toEqual(["c2"]);
  });
});

const CONTEXTE: ContexteCollage = {
  langue: "fr",
  lots: [
    { id: "lot1", code: "1", designation: "Gros œuvre" },
    { id: "lot2", code: "2", designation: "Second œuvre" },
  ],
  horsLot: "Hors lot",
  categories: {
    materiau: "Matériaux",
    main_oeuvre: "Main-d'œuvre",
    materiel: "Matériel",
    sous_traitance: "Sous-traitance",
    frais_chantier: "Frais de chantier",
  },
  lotParDefaut: "lot2",
  categorieParDefaut: "materiel",
};

describe("a pasted block of costs", () => {
  it("reads rows of 3 to 6 cells, names lots and categories, skips a heading and blank lines", () => {
    const texte = [
      "Date\tLibellé\tN° de facture\tLot\tNature\tMontant HT",
      "01/12/2026\tCiment\tF-1\tGROS OEUVRE\tmateriaux\t1 250 000",
      "",
      "02/12/2026\tMaçons\tF-2\t2 Second œuvre\tMain-d'œuvre\t300.000,50",
      "03/12/2026\tGrue\t2 400",
      "04/12/2026\tGardiennage\tF-4\tHors lot\t\t80000\r",
    ].join("\r\n");
    const collage = lireCollage(texte, CONTEXTE);
    expect(collage.erreurs).toBeUndefined();
    expect(
      collage.couts?.map((c) => [c.date, c.libelle, c.reference, c.lotId, c.categorie, c.montant]),
    ).toEqual([
      ["2026-12-01", "Ciment", "F-1", "lot1", "materiau", "1250000"],
      ["2026-12-02", "Maçons", "F-2", "lot2", "main_oeuvre", "300000.5"],
      ["2026-12-03", "Grue", "", "lot2", "materiel", "2400"],
      ["2026-12-04", "Gardiennage", "F-4", "racine", "materiel", "80000"],
    ]);
  });

  it("reports every row that does not read, by line number, and keeps none", () => {
    const texte = [
      "01/12/2026\tCiment\t1000",
      "32/12/2026\tSable\t500",
      "02/12/2026\t\t500",
      "02/12/2026\tGravier\tF-9\tLot 9\tMatériaux\t500",
      "02/12/2026\tBois\tF-9\t1\tÉnergie\t500",
      "02/12/2026\tAcier\t12,5,0",
      "une cellule",
    ].join("\n");
    expect(lireCollage(texte, CONTEXTE)).toEqual({
      erreurs: [
        { ligne: 2, champ: "date", texte: "32/12/2026" },
        { ligne: 3, champ: "libelle", texte: "" },
        { ligne: 4, champ: "lot", texte: "Lot 9" },
        { ligne: 5, champ: "categorie", texte: "Énergie" },
        { ligne: 6, champ: "montant", texte: "12,5,0" },
        { ligne: 7, champ: "colonnes", texte: "une cellule" },
      ],
    });
  });

  it("takes a first row with a date for data, not for a heading", () => {
    expect(lireCollage("01/12/2026\tCiment\tcher", CONTEXTE)).toEqual({
      erreurs: [{ ligne: 1, champ: "montant", texte: "cher" }],
    });
  });
});
