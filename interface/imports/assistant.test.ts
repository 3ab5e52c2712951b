// The wizard's steps over the core's detection, classification and take-off building.
import { beforeAll, describe, expect, it } from "vitest";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../enregistrements/metre";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import {
  apresLecture,
  changementImport,
  choisirColonne,
  choisirFeuille,
  choisirLigneEntete,
  classer,
  peutContinuer,
  peutImporter,
  resumer,
} from "./assistant";
import { BORDEREAU, PAGE_DE_GARDE, feuilleLue } from "./exemples.essai";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
});

const lu = (...feuilles: ReturnType<typeof feuilleLue>[]) => ({ ok: true as const, feuilles });

/** The tree as nested codes and designations, in order. */
function structure(arbre: ArbreMetre, parent = RACINE): unknown[] {
  return (arbre.enfants[parent] ?? []).map((id) => {
    const noeud = arbre.noeuds[id];
    if (!noeud || noeud.type === "ligne") return id;
    const enfants = structure(arbre, id);
    const nom = `${noeud.code} ${noeud.designation}`.trim();
    return enfants.length > 0 ? { [nom]: enfants } : nom;
  });
}

describe("after reading", () => {
  it("starts on the first sheet whose header is found, in the mode that fits the take-off", () => {
    const etat = apresLecture(noyau, "dqe.xlsx", lu(PAGE_DE_GARDE, BORDEREAU), true);
    expect(etat).toMatchObject({
      etape: 2,
      fichier: "dqe.xlsx",
      feuille: 1,
      correspondance: {
        ligne: 2,
        colonnes: { code: 0, designation: 1, unite: 2, quantite: 3 },
      },
      mode: "remplacer",
    });
    expect(apresLecture(noyau, "dqe.xlsx", lu(BORDEREAU), false).mode).toBe("ajouter");
  });

  it("stays on the first sheet, without header, when no sheet has one", () => {
    const etat = apresLecture(noyau, "garde.xlsx", lu(PAGE_DE_GARDE, PAGE_DE_GARDE), true);
    expect(etat).toMatchObject({ etape: 2, feuille: 0, correspondance: { ligne: -1 } });
    expect(peutContinuer(etat)).toBe(false);
  });

  it("keeps nothing but the file's name and the message after a failed reading", () => {
    const etat = apresLecture(noyau, "vieux.xls", { ok: false, erreur: "erreurLecture" }, true);
    expect(etat).toMatchObject({ etape: 1, fichier: "vieux.xls", erreur: "erreurLecture" });
    expect(etat.feuilles).toEqual([]);
  });
});

describe("columns", () => {
  const depart = () => apresLecture(noyau, "dqe.xlsx", lu(PAGE_DE_GARDE, BORDEREAU), true);

  it.each([
    [3, 2],
    [1, 0],
    [0, 0],
    [Number.NaN, 0],
  ])("header row %s typed is row index %s", (n, ligne) => {
    expect(choisirLigneEntete(depart(), n).correspondance.ligne).toBe(ligne);
  });

  it("needs a designation column to go on; another sheet is detected again", () => {
    const sansDesignation = choisirColonne(depart(), "designation", null);
    expect(sansDesignation.correspondance.colonnes).toEqual({ code: 0, unite: 2, quantite: 3 });
    expect(peutContinuer(sansDesignation)).toBe(false);
    expect(peutContinuer(choisirColonne(sansDesignation, "designation", 4))).toBe(true);
    expect(choisirFeuille(noyau, depart(), 0).correspondance).toEqual({ ligne: -1, colonnes: {} });
  });
});

describe("import", () => {
  const lignesDuBordereau = () =>
    classer(noyau, apresLecture(noyau, "dqe.xlsx", lu(BORDEREAU), true));

  it("counts lots, items, ignored totals and alerts", () => {
    expect(resumer(lignesDuBordereau())).toEqual({ lots: 3, postes: 4, ignores: 3, alertes: 2 });
  });

  it("nests lots by their dotted codes and leaves the totals out", () => {
    let n = 0;
    const arbre = changementImport(
      noyau,
      lignesDuBordereau(),
      "remplacer",
      () => `n${++n}`,
    )(ARBRE_VIDE);
    expect(structure(arbre)).toEqual([
      {
        "1 Terrassements": ["1.1 Fouilles en rigole", "1.2 Remblai"],
      },
      {
        "2 Béton armé": [{ "2.1 Semelles": ["2.1.1 Béton dosé à 350 kg"] }, "2.2 Poteaux"],
      },
    ]);
    expect(n).toBe(7);
    const fouilles = Object.values(arbre.noeuds).find((x) => x.designation.startsWith("Fouilles"));
    expect(fouilles).toMatchObject({ unite: "m³", quantiteSaisie: "12.5", origine: "importee" });
  });

  it("adds after the existing lots or replaces them", () => {
    let n = 0;
    const nouvelId = () => `n${++n}`;
    const lignes = lignesDuBordereau();
    const existant = changementImport(noyau, lignes.slice(0, 1), "remplacer", nouvelId)(ARBRE_VIDE);
    const ajoute = changementImport(noyau, lignes, "ajouter", nouvelId)(existant);
    // imported lots follow the existing ones and never nest in them
    const racines = structure(ajoute).map((x) =>
      typeof x === "string" ? x : Object.keys(x as object)[0],
    );
    expect(racines).toEqual(["1 Terrassements", "1 Terrassements", "2 Béton armé"]);
    expect(structure(changementImport(noyau, lignes, "remplacer", nouvelId)(ajoute))).toHaveLength(
      2,
    );
  });

  it("refuses to import nothing but totals", () => {
    const totaux = feuilleLue("Récap", [
      ["Désignation", "U", "Montant"],
      ["Total HT", "100"],
      ["TVA 18 %", "18"],
    ]);
    const lignes = classer(noyau, apresLecture(noyau, "r.xlsx", lu(totaux), true));
    expect(lignes.map((l) => l.type)).toEqual(["ignore", "ignore"]);
    expect(peutImporter(lignes)).toBe(false);
  });
});
