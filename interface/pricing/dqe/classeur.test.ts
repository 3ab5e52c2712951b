import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import ExcelJS from "exceljs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { RACINE, type ArbreMetre, type NoeudMetre } from "../../enregistrements/metre";
import { PARAMETRES_DEFAUT } from "../../enregistrements/parametres";
import { catalogueDemo, metreDemo } from "../../projects/demonstration";
import { etatRessourcesInitial } from "../../resources/ressources";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { DocumentDqe } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { recalculerEnCsv } from "./recalcul.essai";
import { classeurDqe, type ContenuClasseur, type LibellesClasseur } from "./classeur";
import { documentProjet, nomFichierDqe, type EnteteDqe } from "./document";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

const LIBELLES: LibellesClasseur = {
  sigle: "DQE",
  titre: "DEVIS QUANTITATIF ET ESTIMATIF",
  projet: "Projet",
  client: "Client",
  date: "Date",
  colonnes: {
    code: "N° prix",
    designation: "Désignation",
    unite: "U",
    quantite: "Qté",
    pu: "P.U. HT",
    montant: "Montant HT",
  },
  sousTotal: (lot) => `Sous-total ${lot}`,
  recapitulatif: "Récapitulatif",
  totalHt: "Total HT",
  tva: (taux) => `TVA ${taux} %`,
  totalTtc: "Total TTC",
  mentions: (ligne) => (ligne.prestation === "pose" ? "pose seule" : ""),
};

const entete = (devise: string): EnteteDqe => ({
  entreprise: { ...PARAMETRES_DEFAUT.entreprise, nom: "Bâtir SA" },
  coordonnees: "Abidjan · RCCM : CI-123",
  famille: "dqe",
  projet: "Lycée",
  client: "Ministère",
  date: "17 déc. 2026",
  devise,
});

const lot = (id: string, parent: string, code: string): NoeudMetre => ({
  type: "lot",
  id,
  parent,
  code,
  designation: `Lot ${code}`,
});
const poste = (id: string, parent: string, code: string, prestation = "fourni_pose") =>
  ({
    type: "poste",
    id,
    parent,
    code,
    designation: `Poste ${code}`,
    unite: "m3",
    quantiteSaisie: "",
    origine: "saisie",
    referencePlan: "",
    note: "",
    prestation,
  }) as NoeudMetre;

/** Lot 1 holding an item and sub-lot 1.1 (two items, one without price); lot 2 with one item;
 * an item at the top level. */
const ARBRE: ArbreMetre = {
  noeuds: Object.fromEntries(
    [
      lot("l1", RACINE, "1"),
      poste("p1", "l1", "1.1", "pose"),
      lot("l11", "l1", "1.2"),
      poste("p2", "l11", "1.2.1"),
      poste("p3", "l11", "1.2.2"),
      lot("l2", RACINE, "2"),
      poste("p4", "l2", "2.1"),
      poste("p5", RACINE, "3"),
    ].map((n) => [n.id, n]),
  ),
  enfants: {
    [RACINE]: ["l1", "l2", "p5"],
    l1: ["p1", "l11"],
    l11: ["p2", "p3"],
    l2: ["p4"],
    p1: [],
    p2: [],
    p3: [],
    p4: [],
    p5: [],
  },
};

function documentExemple(
  pus: Record<string, string | null>,
  taux: string,
  decimales: number,
): DocumentDqe {
  const quantites = { p1: "12.5", p2: "3", p3: "2", p4: "1.25", p5: "4" };
  const reponse = noyau.documentDqe(ARBRE, quantites, pus, taux, decimales);
  if (!reponse.ok || !reponse.resultat) throw new Error("pas de document");
  return reponse.resultat;
}

async function relire(contenu: ContenuClasseur) {
  const classeur = new ExcelJS.Workbook();
  await classeur.xlsx.load(await classeurDqe(contenu));
  const feuille = classeur.worksheets[0];
  if (!feuille || classeur.worksheets.length !== 1) throw new Error("une feuille attendue");
  return { classeur, feuille };
}

const PUS_XOF = { p1: "1333", p2: "19990", p3: null, p4: "1000", p5: "500" };

describe("bill of quantities workbook", () => {
  it("lays out the header, body, totals and print setup with live formulas over the core's figures", async () => {
    const document = documentExemple(PUS_XOF, "18", 0);
    const { classeur, feuille } = await relire({
      document,
      entete: entete("XOF"),
      libelles: LIBELLES,
      phrase: "Arrêté le présent devis à la somme de …",
      droiteAGauche: false,
    });
    expect(classeur.creator).toBe("KORVANE");
    expect(feuille.name).toBe("DQE");
    expect(feuille.views[0]).toMatchObject({ state: "frozen", ySplit: 8, rightToLeft: false });
    expect(feuille.pageSetup).toMatchObject({
      paperSize: 9,
      orientation: "portrait",
      fitToPage: true,
      fitToWidth: 1,
      fitToHeight: 0,
      printTitlesRow: "8:8",
    });
    expect(feuille.columns.slice(0, 6).map((c) => c.width)).toEqual([11, 58, 8, 13, 16, 19]);
    expect(feuille.getColumn(7).hidden).toBe(true);

    expect(feuille.getCell("A1").value).toBe("Bâtir SA");
    expect(feuille.getCell("A1").font).toMatchObject({ bold: true, size: 14 });
    expect(feuille.getCell("A2").value).toBe("Abidjan · RCCM : CI-123");
    expect(feuille.getCell("A4").value).toBe("DEVIS QUANTITATIF ET ESTIMATIF");
    expect(feuille.getCell("A4").alignment).toMatchObject({ horizontal: "center" });
    expect(feuille.getCell("F4").isMerged).toBe(true);
    expect(["A5", "B5", "E5", "F5", "A6", "B6"].map((c) => feuille.getCell(c).value)).toEqual([
      "Projet",
      "Lycée",
      "Date",
      "17 déc. 2026",
      "Client",
      "Ministère",
    ]);
    expect((feuille.getRow(8).values as unknown[]).slice(1)).toEqual([
      "N° prix",
      "Désignation",
      "U",
      "Qté",
      "P.U. HT (XOF)",
      "Montant HT (XOF)",
    ]);
    expect(feuille.getCell("E8").fill).toMatchObject({ fgColor: { argb: "FFD9D9D9" } });

    const valeurs = (r: number) =>
      ["A", "B", "C", "D", "E", "F", "G"].map((c) => {
        const v = feuille.getCell(`${c}${String(r)}`).value;
        return v !== null && typeof v === "object" && "formula" in v
          ? `=${v.formula}→${JSON.stringify(v.result)}`
          : v;
      });
    // 12.5 × 1 333 = 16 662.5 → 16 663; 3 × 19 990 = 59 970; sub-lot 59 970; lot 1 76 633
    expect([9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20].map(valeurs)).toEqual([
      ["1", "Lot 1", null, null, null, null, null],
      ["1.1", "Poste 1.1 (pose seule)", "m3", 12.5, 1333, "=ROUND(D10*E10,0)→16663", "P"],
      ["1.2", "Lot 1.2", null, null, null, null, null],
      ["1.2.1", "Poste 1.2.1", "m3", 3, 19990, "=ROUND(D12*E12,0)→59970", "P"],
      ["1.2.2", "Poste 1.2.2", "m3", 2, null, null, "P"],
      [
        null,
        "Sous-total 1.2 Lot 1.2",
        null,
        null,
        null,
        '=SUMIFS(F11:F13,G11:G13,"P")→59970',
        null,
      ],
      [null, "Sous-total 1 Lot 1", null, null, null, '=SUMIFS(F9:F14,G9:G14,"P")→76633', null],
      ["2", "Lot 2", null, null, null, null, null],
      ["2.1", "Poste 2.1", "m3", 1.25, 1000, "=ROUND(D17*E17,0)→1250", "P"],
      [null, "Sous-total 2 Lot 2", null, null, null, '=SUMIFS(F16:F17,G16:G17,"P")→1250', null],
      ["3", "Poste 3", "m3", 4, 500, "=ROUND(D19*E19,0)→2000", "P"],
      [null, null, null, null, null, null, null],
    ]);
    // total HT 79 883, VAT 18 % 14 378.94 → 14 379
    expect([21, 22, 23, 24, 25].map(valeurs)).toEqual([
      [null, "Récapitulatif", null, null, null, null, null],
      ["1", "Lot 1", null, null, null, "=F15→76633", null],
      ["2", "Lot 2", null, null, null, "=F18→1250", null],
      [null, "Total HT", null, null, null, '=SUMIFS(F9:F19,G9:G19,"P")→79883', null],
      [null, "TVA 18 %", null, null, null, "=ROUND(F24*18/100,0)→14379", null],
    ]);
    expect(valeurs(26)[5]).toBe("=F24+F25→94262");
    expect(feuille.getCell("A28").value).toBe("Arrêté le présent devis à la somme de …");
    expect(feuille.getCell("F28").isMerged).toBe(true);
    expect(feuille.getCell("A28").font).toMatchObject({ italic: true });

    expect(feuille.getCell("D10").numFmt).toBe("#,##0.00##");
    for (const c of ["E10", "F10", "F15", "F22", "F24", "F26"]) {
      expect(feuille.getCell(c).numFmt, c).toBe("#,##0");
    }
    expect(feuille.getCell("A9").fill).toMatchObject({ fgColor: { argb: "FFEDEDED" } });
    expect(feuille.getCell("F11").fill).toMatchObject({ fgColor: { argb: "FFF6F6F6" } });
    expect(feuille.getCell("B12").alignment).toMatchObject({ indent: 2, wrapText: true });
    expect(feuille.getCell("B14").alignment).toMatchObject({ horizontal: "right", indent: 1 });
    expect(feuille.getCell("B14").font).toMatchObject({ bold: true, italic: true });
    expect(feuille.getCell("F14").border.top).toMatchObject({ style: "thin" });
    expect(feuille.getCell("B26").font).toMatchObject({ bold: true });
  });

  it("writes a two-decimal currency, right to left, without words and with an empty VAT rate", async () => {
    const document = documentExemple({ ...PUS_XOF, p1: "19.99", p2: "0.05" }, "", 2);
    const { feuille } = await relire({
      document,
      entete: entete("EUR"),
      libelles: { ...LIBELLES, sigle: "Bordereau de prix unitaires du lot n°1" },
      phrase: null,
      droiteAGauche: true,
    });
    expect(feuille.name).toBe("Bordereau de prix unitaires du ");
    expect(feuille.views[0]).toMatchObject({ rightToLeft: true });
    expect(feuille.getCell("F10").value).toEqual({ formula: "ROUND(D10*E10,2)", result: 249.88 });
    expect(feuille.getCell("F10").numFmt).toBe("#,##0.00");
    expect(feuille.getCell("B25").value).toBe("TVA 0 %");
    expect(feuille.getCell("F25").value).toMatchObject({ formula: "ROUND(F24*0/100,2)" });
    expect(feuille.rowCount).toBe(26);
    expect(feuille.getCell("E8").value).toBe("P.U. HT (EUR)");
  });

  it.each([
    ["DQE", "Lycée: bât. A/B", "DQE Lycée bât. A B.xlsx"],
    ["DQE", "//", "DQE.xlsx"],
    ["DPGF", '  a*b?"c"<d>|e\\  ', "DPGF a b c d e.xlsx"],
    ["BOQ", "x".repeat(200), `BOQ ${"x".repeat(116)}.xlsx`],
  ])("names %s of %j %j", (sigle, projet, attendu) => {
    expect(nomFichierDqe(sigle, projet)).toBe(attendu);
  });
});

describe("bill of quantities workbook recalculated by LibreOffice", () => {
  const dossier = mkdtempSync(join(tmpdir(), "korvane-dqe-"));
  afterAll(() => {
    rmSync(dossier, { recursive: true, force: true });
  });

  /** The demonstration project priced by the core, its library in the given currency. */
  function documentDemo(devise: string): DocumentDqe {
    let n = 0;
    const nouvelId = () => `id${String(++n)}`;
    const maintenant = "2026-12-17T00:00:00.000Z";
    const depart = etatRessourcesInitial({
      nouvelId,
      maintenant: () => maintenant,
      nomBibliotheque: () => "Principale",
    });
    const catalogue = catalogueDemo(depart, nouvelId, maintenant);
    const { arbre, prix } = metreDemo(catalogue.ouvrages, nouvelId);
    const bibliotheques = Object.fromEntries(
      Object.entries(catalogue.etat.bibliotheques).map(([id, b]) => [id, { ...b, devise }]),
    );
    const reponse = noyau.calculProjet(
      {
        affaire: { id: "demo", statut: "brouillon", devise },
        metre: arbre,
        prix,
        ressources: {
          ...catalogue.etat,
          bibliotheques,
          affectations: { demo: catalogue.bibliothequeId },
        },
        parametres: PARAMETRES_DEFAUT,
      },
      maintenant,
    );
    if (!reponse.ok) throw new Error(reponse.erreur.message);
    expect(reponse.resultat.devise).toBe(devise);
    const document = documentProjet(noyau, arbre, reponse.resultat);
    if (!document) throw new Error("pas de document");
    return document;
  }

  /** Every amount of the document by row, as the sheet lays it out. */
  function montantsAttendus(document: DocumentDqe): string[] {
    return [
      ...document.lignes.map((l) => (l.genre === "lot" ? "" : (l.montant ?? ""))),
      "",
      "",
      ...document.recapitulatif.map((l) => l.montant),
      document.totalHt,
      document.tva,
      document.totalTtc,
    ];
  }

  it.each([
    ["XOF", 0],
    ["EUR", 2],
  ])(
    "gives back every figure in %s, and the totals follow a changed quantity",
    async (devise, decimales) => {
      const document = documentDemo(devise);
      expect(document.decimales).toBe(decimales);
      const octets = await classeurDqe({
        document,
        entete: entete(devise),
        libelles: LIBELLES,
        phrase: null,
        droiteAGauche: false,
      });
      const fichier = join(dossier, `dqe-${devise}.xlsx`);
      writeFileSync(fichier, Buffer.from(octets));
      const lignes = recalculerEnCsv(fichier, dossier);
      const colonneF = lignes.slice(8).map((l) => l[5] ?? "");
      expect(colonneF.map((v) => (v === "" ? "" : Number(v)))).toEqual(
        montantsAttendus(document).map((v) => (v === "" ? "" : Number(v))),
      );

      // the first item's quantity doubled: its amount, its lot, the totals follow
      const classeur = new ExcelJS.Workbook();
      await classeur.xlsx.readFile(fichier);
      const feuille = classeur.worksheets[0];
      const rang = document.lignes.findIndex((l) => l.genre === "poste" && l.montant !== null);
      const premier = document.lignes[rang];
      if (!feuille || premier?.genre !== "poste" || premier.montant === null) {
        throw new Error("aucun poste chiffré");
      }
      const cellule = feuille.getCell(`D${String(9 + rang)}`);
      cellule.value = Number(premier.quantite) * 2;
      const modifie = join(dossier, `dqe-${devise}-modifie.xlsx`);
      await classeur.xlsx.writeFile(modifie);
      const apres = recalculerEnCsv(modifie, dossier).slice(8);
      const ecart = Number(premier.montant);
      const dernieres = apres.slice(-3).map((l) => Number(l[5]));
      const facteur = 10 ** decimales;
      const totalHt = Number(document.totalHt) + ecart;
      const tva = Math.round((totalHt * Number(document.tauxTva) * facteur) / 100) / facteur;
      expect(Number(apres[rang]?.[5])).toBeCloseTo(ecart * 2, decimales);
      expect(dernieres[0]).toBeCloseTo(totalHt, decimales);
      expect(dernieres[1]).toBeCloseTo(tva, decimales);
      expect(dernieres[2]).toBeCloseTo(totalHt + tva, decimales);
    },
  );
});
