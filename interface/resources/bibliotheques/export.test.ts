import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import ExcelJS from "exceljs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { EtatRessources } from "../../enregistrements/ressources";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { etatAvec } from "../exemples";
import { definirPrixBibliotheque } from "../prixBibliotheque";
import { FEUILLE_OUVRAGES, FEUILLE_PRIX, classeurBibliotheque, nomFichierExport } from "./export";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

const MAINTENANT = new Date("2026-12-17T08:00:00.000Z");

/** Four resources, three priced in library A, one assembly using two of them. */
function etatExemple(devise: string, valeurs: Record<string, string>): EtatRessources {
  const base = etatAvec(
    [
      {
        id: "c",
        code: "MAT-001",
        designation: "Ciment CPJ 45",
        unite: "t",
        famille: "Liants & Bétons",
      },
      { id: "m", code: "MO-001", designation: "Maçon", unite: "h", nature: "main_oeuvre" },
      { id: "s", code: "ST-001", designation: "Étanchéité", unite: "m2", nature: "sous_traitance" },
      { id: "v", code: "MTL-001", designation: "Vibreur", unite: "j", nature: "materiel" },
    ],
    devise,
  );
  const etat = definirPrixBibliotheque(base, "A", valeurs, "2026-03-01T09:30:00.000Z");
  return {
    ...etat,
    ouvrages: {
      o: {
        id: "o",
        code: "OUV-001",
        designation: "Béton dosé à 350 kg",
        unite: "m3",
        lignes: [
          { id: "l1", ressourceId: "c", quantite: "0.35", perte: "5" },
          { id: "l2", ressourceId: "m", quantite: "1.333", perte: "" },
          { id: "l3", ressourceId: "m", quantite: "0.5", perte: "" },
        ],
      },
    },
    ordreOuvrages: ["o"],
  };
}

async function relire(etat: EtatRessources) {
  const fichier = await classeurBibliotheque(etat, "A", noyau, MAINTENANT);
  if (!fichier) throw new Error("pas de classeur");
  const classeur = new ExcelJS.Workbook();
  await classeur.xlsx.load(fichier.contenu);
  return { fichier, classeur };
}

describe("library export", () => {
  it("lays out the prices sheet: styled header, widths, numbers as numbers, empty cells without price", async () => {
    const etat = etatExemple("XOF", { c: "95000", m: "1500", s: "8500.5" });
    const { fichier, classeur } = await relire(etat);
    expect(fichier.nom).toBe("korvane-abidjan-xof.xlsx");
    expect(classeur.creator).toBe("KORVANE");
    expect(classeur.created.toISOString()).toBe(MAINTENANT.toISOString());
    expect(classeur.worksheets.map((f) => f.name)).toEqual([FEUILLE_PRIX, FEUILLE_OUVRAGES]);

    const feuille = classeur.getWorksheet(FEUILLE_PRIX);
    if (!feuille) throw new Error("feuille absente");
    const valeurs = (n: number) => (feuille.getRow(n).values as unknown[]).slice(1);
    expect(valeurs(1)).toEqual([
      "Code",
      "Désignation",
      "Famille",
      "Nature",
      "Unité",
      "Prix HT (XOF)",
      "Dernière MAJ",
      "Ouvrages liés",
    ]);
    expect(feuille.columns.map((c) => c.width)).toEqual([14, 42, 24, 16, 10, 18, 16, 14]);
    const titre = feuille.getCell("A1");
    expect(titre.font).toMatchObject({ bold: true, color: { argb: "FFFFFFFF" } });
    expect(titre.fill).toMatchObject({
      type: "pattern",
      pattern: "solid",
      fgColor: { argb: "FF1B365D" },
    });
    expect(valeurs(2)).toEqual([
      "MAT-001",
      "Ciment CPJ 45",
      "Liants & Bétons",
      "Matériau",
      "t",
      95000,
      "2026-03-01",
      1,
    ]);
    expect(valeurs(3)).toEqual(["MO-001", "Maçon", "", "Main-d'œuvre", "h", 1500, "2026-03-01", 1]);
    expect(feuille.getCell("F4").value).toBe(8500.5);
    // the unpriced resource: an empty price and date, not a zero
    expect(feuille.getCell("F5").value).toBeNull();
    expect(feuille.getCell("G5").value).toBe("");
    expect(feuille.getCell("D5").value).toBe("Matériel");
    expect(feuille.getCell("F2").numFmt).toBe("#,##0");
    expect(feuille.rowCount).toBe(5);
  });

  it("gives the assemblies' direct cost from this library only, to 2 decimals, in the currency's format", async () => {
    // 0.35 × 1.05 × 12.34 + 1.833 × 7.5 = 4.53495 + 13.7475 = 18.28245
    const etat = {
      ...etatExemple("EUR", { c: "12.34", m: "7.5" }),
      surcharges: { P: { c: "1" } },
    };
    const { fichier, classeur } = await relire(etat);
    expect(fichier.nom).toBe("korvane-abidjan-eur.xlsx");
    const feuille = classeur.getWorksheet(FEUILLE_OUVRAGES);
    if (!feuille) throw new Error("feuille absente");
    expect((feuille.getRow(1).values as unknown[]).slice(1)).toEqual([
      "Code",
      "Désignation de l'ouvrage",
      "Unité",
      "Nb intrants",
      "Déboursé Sec HT (EUR)",
    ]);
    expect(feuille.columns.map((c) => c.width)).toEqual([14, 48, 10, 13, 24]);
    expect((feuille.getRow(2).values as unknown[]).slice(1)).toEqual([
      "OUV-001",
      "Béton dosé à 350 kg",
      "m3",
      3,
      18.28,
    ]);
    expect(feuille.getCell("E2").numFmt).toBe("#,##0.00");
    expect(feuille.getCell("A1").font).toMatchObject({ bold: true });
    expect(classeur.getWorksheet(FEUILLE_PRIX)?.getCell("F2").numFmt).toBe("#,##0.00");
  });

  it("leaves the assemblies sheet out when there are none, and uses three decimals where the currency has them", async () => {
    const etat = { ...etatExemple("KWD", { c: "1.125" }), ouvrages: {}, ordreOuvrages: [] };
    const { classeur } = await relire(etat);
    expect(classeur.worksheets.map((f) => f.name)).toEqual([FEUILLE_PRIX]);
    expect(classeur.getWorksheet(FEUILLE_PRIX)?.getCell("F2").numFmt).toBe("#,##0.000");
  });

  it.each([
    ["Béton 2025", "XOF", "korvane-b-ton-2025-xof.xlsx"],
    ["", "EUR", "korvane-bibliotheque-eur.xlsx"],
    ["  ★ ", "XOF", "korvane-prix-xof.xlsx"],
    ["Abidjan -- 2027!", "XAF", "korvane-abidjan-2027-xaf.xlsx"],
  ])("names %j in %s as %s", (nom, devise, attendu) => {
    expect(nomFichierExport(nom, devise)).toBe(attendu);
  });
});

/** A CSV line's fields, quotes removed. */
function champsCsv(ligne: string): string[] {
  return [...ligne.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g)]
    .slice(0, -1)
    .map(([, champ = ""]) =>
      champ.startsWith('"') ? champ.slice(1, -1).replace(/""/g, '"') : champ,
    );
}

describe("library export opened by LibreOffice", () => {
  const dossier = mkdtempSync(join(tmpdir(), "korvane-export-"));
  afterAll(() => {
    rmSync(dossier, { recursive: true, force: true });
  });

  /** The first sheet as CSV rows: raw values, or as the cells show them. */
  function enCsv(fichier: string, commeAffiche: boolean): string[][] {
    const sortie = join(dossier, commeAffiche ? "affiche" : "brut");
    // comma, double quote, UTF-8, from line 1; token 9 = save cell contents as shown
    const filtre = `csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,${String(commeAffiche)}`;
    execFileSync(
      "soffice",
      [
        `-env:UserInstallation=file://${join(dossier, "profil")}`,
        "--headless",
        "--convert-to",
        filtre,
        "--outdir",
        sortie,
        fichier,
      ],
      { stdio: "pipe", timeout: 120_000 },
    );
    const texte = readFileSync(join(sortie, "export.csv"), "utf8");
    return texte.trim().split("\n").map(champsCsv);
  }

  it("converts without complaint and reads back the store's prices to the last digit", async () => {
    try {
      execFileSync("soffice", ["--version"], { stdio: "pipe" });
    } catch {
      throw new Error(
        "LibreOffice (soffice) est absent : le paquet libreoffice-calc-nogui est installé par scripts/setup",
      );
    }
    const prix = { c: "1234567.891", m: "0.15", s: "8500" };
    const etat = etatExemple("EUR", prix);
    const classeur = await classeurBibliotheque(etat, "A", noyau, MAINTENANT);
    if (!classeur) throw new Error("pas de classeur");
    const fichier = join(dossier, "export.xlsx");
    writeFileSync(fichier, Buffer.from(classeur.contenu));

    const brut = enCsv(fichier, false);
    expect(brut[0]).toEqual([
      "Code",
      "Désignation",
      "Famille",
      "Nature",
      "Unité",
      "Prix HT (EUR)",
      "Dernière MAJ",
      "Ouvrages liés",
    ]);
    const parCode = new Map(brut.slice(1).map((ligne) => [ligne[0], ligne[5]]));
    expect(Object.fromEntries(parCode)).toEqual({
      "MAT-001": prix.c,
      "MO-001": prix.m,
      "ST-001": prix.s,
      "MTL-001": "",
    });
    // shown with the currency's two decimals
    const affiche = enCsv(fichier, true);
    expect(affiche.slice(1).map((ligne) => ligne.slice(5))).toEqual([
      ["1,234,567.89", "2026-03-01", "1"],
      ["0.15", "2026-03-01", "1"],
      ["8,500.00", "2026-03-01", "0"],
      ["", "", "0"],
    ]);
  });
});
