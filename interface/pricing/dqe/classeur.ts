// The bill of quantities as an Excel workbook: one sheet whose amounts, subtotals and totals are
// live formulas carrying the application's figures as cached results, so that a client who
// changes a quantity sees every total follow.
import type { Cell, Workbook, Worksheet } from "exceljs";
import { BORDURE, formatMonnaie, formule, remplissage, tauxSimple } from "../../commun/classeur";
import type { DocumentDqe } from "../../valeurs/chiffrage";
import type { EnteteDqe, LignePoste } from "./document";

/** The sheet's texts in the interface language. */
export interface LibellesClasseur {
  readonly sigle: string;
  readonly titre: string;
  readonly projet: string;
  readonly client: string;
  readonly date: string;
  readonly colonnes: Readonly<
    Record<"code" | "designation" | "unite" | "quantite" | "pu" | "montant", string>
  >;
  readonly sousTotal: (lot: string) => string;
  readonly recapitulatif: string;
  readonly totalHt: string;
  readonly tva: (taux: string) => string;
  readonly totalTtc: string;
  /** An item's mentions, empty when it has none. */
  readonly mentions: (ligne: LignePoste) => string;
}

export interface ContenuClasseur {
  readonly document: DocumentDqe;
  readonly entete: EnteteDqe;
  readonly libelles: LibellesClasseur;
  /** The amount in words, when the language has one. */
  readonly phrase: string | null;
  readonly droiteAGauche: boolean;
}

export const LIGNE_ENTETE = 8;
const MARQUE_POSTE = "P";

function preparerFeuille(feuille: Worksheet, decimales: number): void {
  const monnaie = formatMonnaie(decimales);
  feuille.columns = [
    { width: 11 },
    { width: 58 },
    { width: 8 },
    { width: 13, style: { numFmt: "#,##0.00##" } },
    { width: 16, style: { numFmt: monnaie } },
    { width: 19, style: { numFmt: monnaie } },
    { hidden: true },
  ];
  // paper 9 is A4 (exceljs types it as a const enum, which isolated modules cannot read)
  Object.assign(feuille.pageSetup, {
    paperSize: 9,
    orientation: "portrait",
    fitToPage: true,
    fitToWidth: 1,
    fitToHeight: 0,
    printTitlesRow: `${String(LIGNE_ENTETE)}:${String(LIGNE_ENTETE)}`,
  });
}

function ecrireEntete(feuille: Worksheet, { entete, libelles }: ContenuClasseur): void {
  const gras = { bold: true };
  feuille.getCell("A1").value = entete.entreprise.nom;
  feuille.getCell("A1").font = { bold: true, size: 14 };
  feuille.getCell("A2").value = entete.coordonnees;
  feuille.mergeCells("A4:F4");
  const titre = feuille.getCell("A4");
  titre.value = libelles.titre;
  titre.font = { bold: true, size: 13 };
  titre.alignment = { horizontal: "center" };
  const champs: [string, string, string, string][] = [
    ["A5", libelles.projet, "B5", entete.projet],
    ["E5", libelles.date, "F5", entete.date],
    ["A6", libelles.client, "B6", entete.client],
  ];
  for (const [celluleLibelle, libelle, celluleValeur, valeur] of champs) {
    feuille.getCell(celluleLibelle).value = libelle;
    feuille.getCell(celluleLibelle).font = gras;
    feuille.getCell(celluleValeur).value = valeur;
  }
  const devise = ` (${entete.devise})`;
  const { colonnes } = libelles;
  const ligne = feuille.getRow(LIGNE_ENTETE);
  ligne.values = [
    colonnes.code,
    colonnes.designation,
    colonnes.unite,
    colonnes.quantite,
    colonnes.pu + devise,
    colonnes.montant + devise,
  ];
  for (let colonne = 1; colonne <= 6; colonne++) {
    const cellule = ligne.getCell(colonne);
    cellule.font = gras;
    cellule.fill = remplissage("FFD9D9D9");
    cellule.border = { top: BORDURE, bottom: BORDURE };
    cellule.alignment = { vertical: "middle", wrapText: true };
  }
}

function cellulesAF(feuille: Worksheet, ligne: number): Cell[] {
  const rangee = feuille.getRow(ligne);
  return [1, 2, 3, 4, 5, 6].map((colonne) => rangee.getCell(colonne));
}

/** Writes the body from row 9; gives each lot's subtotal row and the last body row. */
function ecrireCorps(
  feuille: Worksheet,
  { document, libelles }: ContenuClasseur,
): { lignesSousTotaux: Map<string, number>; derniere: number } {
  const { decimales } = document;
  const premieresLignes = new Map<string, number>();
  const lignesSousTotaux = new Map<string, number>();
  let r = LIGNE_ENTETE;
  for (const ligne of document.lignes) {
    r += 1;
    const rangee = feuille.getRow(r);
    const designation = rangee.getCell(2);
    designation.alignment = { indent: ligne.profondeur, wrapText: true };
    if (ligne.genre === "lot") {
      premieresLignes.set(ligne.id, r);
      rangee.getCell(1).value = ligne.code;
      designation.value = ligne.designation;
      const fond = remplissage(ligne.profondeur === 0 ? "FFEDEDED" : "FFF6F6F6");
      for (const cellule of cellulesAF(feuille, r)) {
        cellule.font = { bold: true };
        cellule.fill = fond;
      }
    } else if (ligne.genre === "poste") {
      const mentions = libelles.mentions(ligne);
      rangee.getCell(1).value = ligne.code;
      designation.value =
        mentions === "" ? ligne.designation : `${ligne.designation} (${mentions})`;
      rangee.getCell(3).value = ligne.unite;
      rangee.getCell(4).value = ligne.quantite === null ? null : Number(ligne.quantite);
      rangee.getCell(5).value = ligne.pu === null ? null : Number(ligne.pu);
      if (ligne.montant !== null) {
        rangee.getCell(6).value = formule(
          `ROUND(D${String(r)}*E${String(r)},${String(decimales)})`,
          ligne.montant,
        );
      }
      rangee.getCell(7).value = MARQUE_POSTE;
    } else {
      const premiere = String(premieresLignes.get(ligne.id) ?? r);
      const precedente = String(r - 1);
      lignesSousTotaux.set(ligne.id, r);
      designation.value = libelles.sousTotal(`${ligne.code} ${ligne.designation}`.trim());
      designation.alignment = { horizontal: "right", indent: ligne.profondeur, wrapText: true };
      rangee.getCell(6).value = formule(
        `SUMIFS(F${premiere}:F${precedente},G${premiere}:G${precedente},"${MARQUE_POSTE}")`,
        ligne.montant,
      );
      rangee.getCell(6).border = { top: BORDURE };
      for (const cellule of cellulesAF(feuille, r)) cellule.font = { bold: true, italic: true };
    }
  }
  return { lignesSousTotaux, derniere: r };
}

function ecrireTotaux(
  feuille: Worksheet,
  { document, libelles, phrase }: ContenuClasseur,
  { lignesSousTotaux, derniere }: ReturnType<typeof ecrireCorps>,
): void {
  let r = derniere + 2;
  feuille.getCell(`B${String(r)}`).value = libelles.recapitulatif;
  feuille.getCell(`B${String(r)}`).font = { bold: true };
  for (const lot of document.recapitulatif) {
    r += 1;
    const rangee = feuille.getRow(r);
    rangee.getCell(1).value = lot.code;
    rangee.getCell(2).value = lot.designation;
    rangee.getCell(6).value = formule(`F${String(lignesSousTotaux.get(lot.id) ?? r)}`, lot.montant);
  }
  const taux = tauxSimple(document.tauxTva);
  const t = r + 1;
  const v = r + 2;
  const fin = String(derniere);
  const debut = String(LIGNE_ENTETE + 1);
  const totaux: [string, ReturnType<typeof formule>][] = [
    [
      libelles.totalHt,
      formule(`SUMIFS(F${debut}:F${fin},G${debut}:G${fin},"${MARQUE_POSTE}")`, document.totalHt),
    ],
    [
      libelles.tva(taux),
      formule(`ROUND(F${String(t)}*${taux}/100,${String(document.decimales)})`, document.tva),
    ],
    [libelles.totalTtc, formule(`F${String(t)}+F${String(v)}`, document.totalTtc)],
  ];
  totaux.forEach(([libelle, valeur], rang) => {
    const rangee = feuille.getRow(t + rang);
    rangee.getCell(2).value = libelle;
    rangee.getCell(6).value = valeur;
    rangee.getCell(6).border = { top: BORDURE };
    for (const cellule of cellulesAF(feuille, t + rang)) cellule.font = { bold: true };
  });
  if (phrase !== null) {
    const ligne = String(t + totaux.length + 1);
    feuille.mergeCells(`A${ligne}:F${ligne}`);
    const cellule = feuille.getCell(`A${ligne}`);
    cellule.value = phrase;
    cellule.font = { italic: true };
    cellule.alignment = { wrapText: true };
  }
}

/** Fills a new workbook (the caller's exceljs class) with the bill's sheet. */
export function remplirClasseurDqe(classeur: Workbook, contenu: ContenuClasseur): Workbook {
  classeur.creator = "KORVANE";
  const feuille = classeur.addWorksheet(contenu.libelles.sigle.slice(0, 31), {
    views: [
      {
        state: "frozen",
        ySplit: LIGNE_ENTETE,
        xSplit: 0,
        rightToLeft: contenu.droiteAGauche,
      },
    ],
  });
  preparerFeuille(feuille, contenu.document.decimales);
  ecrireEntete(feuille, contenu);
  ecrireTotaux(feuille, contenu, ecrireCorps(feuille, contenu));
  return classeur;
}

/** The workbook's bytes; exceljs is loaded on first use. */
export async function classeurDqe(contenu: ContenuClasseur): Promise<ArrayBuffer> {
  const { Workbook } = (await import("exceljs")).default;
  return remplirClasseurDqe(new Workbook(), contenu).xlsx.writeBuffer();
}
