// The office readers through the WebAssembly module's byte door, on workbooks and documents
// Debian's R packages ship.
import { readFileSync } from "node:fs";
import { beforeAll, describe, expect, it } from "vitest";
import type { DocumentLu, FeuilleLue } from "./bureautique";
import { chargerNoyauNode } from "./chargement.node";
import { fonctionsNoyau, type FonctionsNoyau } from "./fonctions";
import type { Noyau } from "./liaison";

const lire = (chemin: string) => new Uint8Array(readFileSync(chemin));
const readxl = "/usr/lib/R/site-library/readxl/extdata/";

let noyau: Noyau;
let fonctions: FonctionsNoyau;
beforeAll(async () => {
  ({ noyau } = await chargerNoyauNode());
  fonctions = fonctionsNoyau(noyau);
});

describe("lecture des documents", () => {
  it("lit un classeur : feuilles, lignes et textes des cellules", () => {
    const lu = noyau.appelerOctets<DocumentLu>("lireDocument", lire(readxl + "datasets.xlsx"));
    if (!lu.ok) throw new Error(lu.erreur.message);
    expect(lu.resultat.feuilles.map((f) => f.nom)).toEqual([
      "iris",
      "mtcars",
      "chickwts",
      "quakes",
    ]);
    const iris = lu.resultat.feuilles[0] as FeuilleLue;
    expect(iris.lignes[0]?.cellules[0]).toEqual({ v: "Sepal.Length" });
    expect(iris.lignes[1]?.cellules.map((c) => c?.v)).toEqual([
      "5.1",
      "3.5",
      "1.4",
      "0.2",
      "setosa",
    ]);
    expect(iris.lignes.length).toBe(151);
  });

  it("lit les tableaux d'un document Word", () => {
    const lu = noyau.appelerOctets<DocumentLu>(
      "lireDocument",
      lire("/usr/lib/R/site-library/officer/doc_examples/example.docx"),
    );
    expect(lu.ok && lu.resultat.format).toBe("docx");
  });

  it("refuse un texte et un classeur 97-2003 avec leur code", () => {
    const texte = new TextEncoder().encode("pas un classeur");
    expect(noyau.appelerOctets("lireDocument", texte)).toMatchObject({
      ok: false,
      erreur: { code: "format_inconnu" },
    });
    const xls = new Uint8Array([208, 207, 17, 224, 161, 177, 26, 225]);
    expect(noyau.appelerOctets("lireDocument", xls)).toMatchObject({
      ok: false,
      erreur: { code: "format_xls", message: "Format non pris en charge : xls" },
    });
    expect(noyau.appelerOctets("detecterFormat", new Uint8Array())).toEqual({
      ok: true,
      resultat: "inconnu",
    });
  });

  it("détecte l'en-tête et classe les lignes d'une feuille lue", () => {
    const lu = noyau.appelerOctets<DocumentLu>("lireXlsx", lire(readxl + "datasets.xlsx"));
    if (!lu.ok) throw new Error(lu.erreur.message);
    const feuille = lu.resultat.feuilles[2] as FeuilleLue;
    const correspondance = { ligne: 0, colonnes: { designation: 1, quantite: 0 } };
    const lignes = fonctions.classerLignesMetre(feuille, correspondance);
    expect(lignes.ok && lignes.resultat[0]).toEqual({
      source: 1,
      code: "",
      designation: "horsebean",
      unite: "",
      type: "poste",
      quantite: "179",
      alerte: "sans_unite",
    });
  });
});
