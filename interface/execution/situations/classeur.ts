// The claim as an Excel workbook: the items with their quantities as values and every amount a
// live formula, the contract figures the claim is computed from, then the amounts down to the
// net payable as formulas. Each formula carries the application's figure as its cached result.
import type { Workbook, Worksheet } from "exceljs";
import { BORDURE, formatMonnaie, formule, remplissage, tauxSimple } from "../../commun/classeur";
import type { DocumentSituation, LigneRecap } from "./document";
import { lignesRecap } from "./document";

export type ColonneClasseur =
  | "code"
  | "designation"
  | "unite"
  | "marche"
  | "pu"
  | "precedent"
  | "cumul"
  | "periode"
  | "montantCumul"
  | "montantPrecedent"
  | "montantPeriode";

export type ParametreClasseur =
  | "marche"
  | "coefficient"
  | "avance"
  | "avanceRemboursee"
  | "tauxRemboursement"
  | "tauxRetenue"
  | "tva";

/** The sheet's texts in the interface language. */
export interface LibellesClasseur {
  readonly feuille: string;
  readonly titre: string;
  readonly periode: string;
  readonly entreprise: string;
  readonly coordonnees: string;
  readonly projet: string;
  readonly client: string;
  readonly colonnes: Readonly<Record<ColonneClasseur, string>>;
  readonly parametres: Readonly<Record<ParametreClasseur, string>>;
  readonly recap: Readonly<Record<LigneRecap, string>>;
}

export const LIGNE_ENTETE = 7;
const COLONNES = 11;
const L = (ligne: number) => String(ligne);

function preparerFeuille(feuille: Worksheet, decimales: number): void {
  const monnaie = formatMonnaie(decimales);
  const quantite = "#,##0.00##";
  feuille.columns = [
    { width: 10 },
    { width: 46 },
    { width: 7 },
    ...[quantite, monnaie, quantite, quantite, quantite].map((numFmt) => ({
      width: 13,
      style: { numFmt },
    })),
    ...[1, 2, 3].map(() => ({ width: 17, style: { numFmt: monnaie } })),
  ];
  Object.assign(feuille.pageSetup, {
    paperSize: 9,
    orientation: "landscape",
    fitToPage: true,
    fitToWidth: 1,
    fitToHeight: 0,
    printTitlesRow: `${L(LIGNE_ENTETE)}:${L(LIGNE_ENTETE)}`,
  });
}

function ecrireEntete(feuille: Worksheet, libelles: LibellesClasseur): void {
  feuille.getCell("A1").value = libelles.entreprise;
  feuille.getCell("A1").font = { bold: true, size: 14 };
  feuille.getCell("A2").value = libelles.coordonnees;
  feuille.mergeCells("A4:K4");
  const titre = feuille.getCell("A4");
  titre.value = libelles.titre;
  titre.font = { bold: true, size: 13 };
  titre.alignment = { horizontal: "center" };
  feuille.getCell("A5").value = libelles.projet;
  feuille.getCell("A5").font = { bold: true };
  feuille.getCell("I5").value = libelles.periode;
  feuille.getCell("A6").value = libelles.client;
  const ligne = feuille.getRow(LIGNE_ENTETE);
  ligne.values = Object.values(libelles.colonnes);
  for (let colonne = 1; colonne <= COLONNES; colonne++) {
    const cellule = ligne.getCell(colonne);
    cellule.font = { bold: true };
    cellule.fill = remplissage("FFD9D9D9");
    cellule.border = { top: BORDURE, bottom: BORDURE };
    cellule.alignment = { vertical: "middle", wrapText: true };
  }
}

const nombre = (texte: string | null) => (texte === null ? null : Number(texte));

/** Writes the items from the row under the heading; gives the last row written. */
function ecrireCorps(feuille: Worksheet, document: DocumentSituation): number {
  const d = L(document.decimales);
  let r = LIGNE_ENTETE;
  for (const ligne of document.lignes) {
    r += 1;
    const rangee = feuille.getRow(r);
    rangee.getCell(1).value = ligne.code;
    rangee.getCell(2).value = ligne.designation;
    rangee.getCell(2).alignment = { indent: ligne.profondeur, wrapText: true };
    if (ligne.genre === "lot") {
      for (let colonne = 1; colonne <= COLONNES; colonne++) {
        const cellule = rangee.getCell(colonne);
        cellule.font = { bold: true };
        cellule.fill = remplissage(ligne.profondeur === 0 ? "FFEDEDED" : "FFF6F6F6");
      }
      continue;
    }
    const { resultat } = ligne;
    const n = L(r);
    rangee.getCell(3).value = ligne.unite;
    rangee.getCell(4).value = nombre(ligne.quantiteMarche);
    rangee.getCell(5).value = nombre(ligne.pu ?? "0");
    rangee.getCell(6).value = nombre(resultat.precedent);
    rangee.getCell(7).value = nombre(resultat.cumul);
    rangee.getCell(8).value = formule(`G${n}-F${n}`, resultat.periode);
    rangee.getCell(9).value = formule(`ROUND(G${n}*E${n},${d})`, resultat.montantCumul);
    const precedent = String(Number(resultat.montantCumul) - Number(resultat.montantPeriode));
    rangee.getCell(10).value = formule(`ROUND(F${n}*E${n},${d})`, precedent);
    rangee.getCell(11).value = formule(`I${n}-J${n}`, resultat.montantPeriode);
  }
  return r;
}

/** The contract figures the amounts are computed from, as values; gives each one's cell. */
function ecrireParametres(
  feuille: Worksheet,
  document: DocumentSituation,
  libelles: LibellesClasseur,
  debut: number,
): Readonly<Record<ParametreClasseur, string>> {
  const valeurs: readonly [ParametreClasseur, string | null][] = [
    ["marche", document.marche],
    ["coefficient", document.resultat.coefficient],
    ["avance", document.avance],
    ["avanceRemboursee", document.avanceRemboursee],
    ["tauxRemboursement", tauxSimple(document.reglages.tauxRemboursement)],
    ["tauxRetenue", tauxSimple(document.reglages.tauxRetenue)],
    ["tva", tauxSimple(document.tauxTva)],
  ];
  const cellules = {} as Record<ParametreClasseur, string>;
  valeurs.forEach(([parametre, valeur], rang) => {
    const r = debut + rang;
    feuille.getCell(`B${L(r)}`).value = libelles.parametres[parametre];
    const cellule = feuille.getCell(`K${L(r)}`);
    cellule.value = nombre(valeur);
    if (parametre === "coefficient") cellule.numFmt = "0.0000";
    if (parametre.startsWith("taux") || parametre === "tva") cellule.numFmt = "0.###";
    cellules[parametre] = `K${L(r)}`;
  });
  return cellules;
}

/** The amounts down to the net payable, each a formula over the items and the parameters. */
function ecrireRecap(
  feuille: Worksheet,
  document: DocumentSituation,
  libelles: LibellesClasseur,
  p: Readonly<Record<ParametreClasseur, string>>,
  { premiere, derniere, debut }: { premiere: number; derniere: number; debut: number },
): void {
  const d = L(document.decimales);
  const somme = (colonne: string) => `SUM(${colonne}${L(premiere)}:${colonne}${L(derniere)})`;
  const plafond = (texte: string) =>
    document.marche === null ? texte : `MIN(${texte},${p.marche})`;
  const rang = (ligne: LigneRecap) => `K${L(debut + LIGNES.indexOf(ligne))}`;
  const [cumul, precedent, periode, revision, avance, retenue, ,] = LIGNES.map(rang);
  const formules: Readonly<Record<LigneRecap, string>> = {
    cumul: plafond(somme("I")),
    precedent: plafond(somme("J")),
    periode: `${cumul}-${precedent}`,
    revisionMontant: `ROUND(${periode}*(${p.coefficient}-1),${d})`,
    avance: `-MIN(MAX(ROUND(${periode}*${p.tauxRemboursement}/100,${d}),0),MAX(${p.avance}-${p.avanceRemboursee},0))`,
    retenue: `-ROUND((${periode}+${revision})*${p.tauxRetenue}/100,${d})`,
    tva: `ROUND((${periode}+${revision}+${avance})*${p.tva}/100,${d})`,
    net: `${periode}+${revision}+${avance}+${rang("tva")}+${retenue}`,
  };
  for (const [ligne, montant] of lignesRecap(document.resultat)) {
    const r = debut + LIGNES.indexOf(ligne);
    const rangee = feuille.getRow(r);
    rangee.getCell(2).value = libelles.recap[ligne];
    rangee.getCell(11).value = formule(formules[ligne], montant);
    rangee.getCell(11).border = { top: BORDURE };
    if (ligne === "periode" || ligne === "net") {
      rangee.getCell(2).font = { bold: true };
      rangee.getCell(11).font = { bold: true, ...(ligne === "net" ? { size: 12 } : {}) };
    }
  }
}

const LIGNES: readonly LigneRecap[] = [
  "cumul",
  "precedent",
  "periode",
  "revisionMontant",
  "avance",
  "retenue",
  "tva",
  "net",
];

/** Fills a new workbook (the caller's exceljs class) with the claim's sheet. */
export function remplirClasseurSituation(
  classeur: Workbook,
  document: DocumentSituation,
  libelles: LibellesClasseur,
  droiteAGauche: boolean,
): Workbook {
  classeur.creator = "KORVANE";
  const feuille = classeur.addWorksheet(libelles.feuille.slice(0, 31), {
    views: [{ state: "frozen", ySplit: LIGNE_ENTETE, xSplit: 0, rightToLeft: droiteAGauche }],
  });
  preparerFeuille(feuille, document.decimales);
  ecrireEntete(feuille, libelles);
  const derniere = ecrireCorps(feuille, document);
  const parametres = ecrireParametres(feuille, document, libelles, derniere + 2);
  ecrireRecap(feuille, document, libelles, parametres, {
    premiere: LIGNE_ENTETE + 1,
    derniere: Math.max(derniere, LIGNE_ENTETE + 1),
    debut: derniere + 2 + Object.keys(parametres).length + 1,
  });
  return classeur;
}

/** The workbook's bytes; exceljs is loaded on first use. */
export async function classeurSituation(
  document: DocumentSituation,
  libelles: LibellesClasseur,
  droiteAGauche: boolean,
): Promise<ArrayBuffer> {
  const { Workbook } = (await import("exceljs")).default;
  return remplirClasseurSituation(
    new Workbook(),
    document,
    libelles,
    droiteAGauche,
  ).xlsx.writeBuffer();
}
