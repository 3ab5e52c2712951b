import { beforeAll, describe, expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import { PRIX_PROJET_VIDE, type PrixProjet } from "../enregistrements/prix";
import { construire, lot, poste } from "../takeoff/exemples";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import {
  definirBeneficeLot,
  definirMajoration,
  definirMoyens,
  definirPourcentProjet,
  definirTva,
  lierPoste,
  modifierPoste,
} from "./changements";
import { beneficeHerite } from "./heritage";
import { resumeK } from "./resumeK";

const ORIGINE = { fichier: "dqe.xlsx", le: "2026-01-02T00:00:00.000Z", prix: "12", type: "vente" };

const avecPoste: PrixProjet = {
  ...PRIX_PROJET_VIDE,
  k: { benefice: "7" },
  beneficeLots: { l1: "8" },
  postes: {
    p: {
      source: "direct",
      ouvrageId: null,
      composition: null,
      empreinteOrigine: null,
      debourse: "10",
      benefice: "",
      origine: ORIGINE as never,
    },
  },
  moyens: [],
  majorationMateriaux: "5",
};

describe("record changes that change nothing", () => {
  it.each<[string, (prix: PrixProjet) => PrixProjet]>([
    ["the same item fields", (p) => modifierPoste(p, "p", { benefice: "" })],
    [
      "the default fields on an item without pricing",
      (p) => modifierPoste(p, "q", { source: "ouvrage" }),
    ],
    ["the same lot profit", (p) => definirBeneficeLot(p, "l1", "8")],
    ["emptying a lot without profit", (p) => definirBeneficeLot(p, "l2", "")],
    ["the same percentage", (p) => definirPourcentProjet(p, "benefice", "7")],
    ["removing an absent override", (p) => definirPourcentProjet(p, "aleas", null)],
    ["the same mark-up", (p) => definirMajoration(p, "5")],
    ["removing an absent VAT", (p) => definirTva(p, null)],
    ["the same site-cost list", (p) => definirMoyens(p, p.moyens ?? [])],
  ])("%s gives the same record", (_cas, changer) => {
    expect(changer(avecPoste)).toBe(avecPoste);
  });
});

describe("item pricing", () => {
  it.each([
    ["debourse", { debourse: "11" }],
    ["debourse, even to the same text", { debourse: "10" }],
    ["source", { source: "sous_traitance" as const }],
    ["ouvrageId", { ouvrageId: "o1" }],
  ])("changing %s drops the priced file's origin", (_champ, champs) => {
    const apres = modifierPoste(avecPoste, "p", champs);
    expect(apres.postes.p).not.toHaveProperty("origine");
    expect(apres.postes.p).toMatchObject(champs);
  });

  it("keeps the origin for a profit change, and takes a new origin given with the cost", () => {
    expect(modifierPoste(avecPoste, "p", { benefice: "3" }).postes.p?.origine).toBe(ORIGINE);
    const nouvelle = { ...ORIGINE, prix: "13" } as never;
    const apres = modifierPoste(avecPoste, "p", { debourse: "9", origine: nouvelle });
    expect(apres.postes.p?.origine).toBe(nouvelle);
  });

  it("links an item to an assembly without a project copy, from the default pricing", () => {
    const copie: PrixProjet = modifierPoste(avecPoste, "q", {
      ouvrageId: "o1",
      composition: [{ id: "c", ressourceId: "r", quantite: "1", perte: "" }],
      empreinteOrigine: "[]",
    });
    expect(lierPoste(copie, "q", "o2").postes.q).toEqual({
      source: "ouvrage",
      ouvrageId: "o2",
      composition: null,
      empreinteOrigine: null,
      debourse: "",
      benefice: "",
    });
    expect(lierPoste(avecPoste, "p", "o1").postes.p).not.toHaveProperty("origine");
  });
});

describe("project settings", () => {
  it("sets and removes overrides, lot profits, mark-up and VAT", () => {
    let prix = definirPourcentProjet(avecPoste, "fraisGeneraux", "14");
    expect(prix.k).toEqual({ benefice: "7", fraisGeneraux: "14" });
    prix = definirPourcentProjet(prix, "benefice", null);
    expect(prix.k).toEqual({ fraisGeneraux: "14" });
    prix = definirBeneficeLot(definirBeneficeLot(prix, "l2", "-3"), "l1", "");
    expect(prix.beneficeLots).toEqual({ l2: "-3" });
    prix = definirTva(definirMajoration(prix, null), "18");
    expect(prix).not.toHaveProperty("majorationMateriaux");
    expect(prix.tva).toBe("18");
  });
});

describe("profit inheritance shown in an empty profit cell", () => {
  let noyau: FonctionsNoyau;
  beforeAll(async () => {
    noyau = (await chargerNoyauNode()).fonctions;
  });
  const arbre = construire([
    lot("l1", { code: "1" }, [
      lot("l11", { code: "1.1" }, [poste("a")]),
      lot("l12", { code: "1.2" }, [poste("b"), poste("c")]),
    ]),
    lot("l2", { code: "2" }, [poste("d")]),
  ]);
  const prix: PrixProjet = {
    ...PRIX_PROJET_VIDE,
    beneficeLots: { l1: "8", l12: "6" },
    postes: modifierPoste(PRIX_PROJET_VIDE, "c", { ouvrageId: "o", benefice: "12" }).postes,
  };
  const herite = (p: PrixProjet, id: string) => {
    const detail = beneficeHerite(noyau, PARAMETRES_DEFAUT.k, p, arbre, id);
    return [detail?.pourcents.benefice, detail?.origineBenefice, detail?.lotSource];
  };

  it.each([
    ["an item of the sub-lot", "b", ["6", "lot", "l12"]],
    ["an item of the other sub-lot", "a", ["8", "lot", "l1"]],
    ["an item with its own profit, set aside", "c", ["6", "lot", "l12"]],
    ["the sub-lot itself, its own value set aside", "l12", ["8", "lot", "l1"]],
    ["a lot without any", "l2", ["10", "entreprise", undefined]],
  ])("%s", (_cas, id, attendu) => {
    expect(herite(prix, id)).toEqual(attendu);
  });

  it("comes back to the project's, then the company's profit once the lots are cleared", () => {
    const sansLots = definirBeneficeLot(definirBeneficeLot(prix, "l1", ""), "l12", "");
    expect(herite(sansLots, "b")).toEqual(["10", "entreprise", undefined]);
    expect(herite(definirPourcentProjet(sansLots, "benefice", "4"), "b")).toEqual([
      "4",
      "projet",
      undefined,
    ]);
  });
});

describe("the K summary of the panel", () => {
  let noyau: FonctionsNoyau;
  beforeAll(async () => {
    noyau = (await chargerNoyauNode()).fonctions;
  });
  const pourcents = (benefice: string, fraisGeneraux = "12") => ({
    ...PARAMETRES_DEFAUT.k,
    fraisGeneraux,
    benefice,
  });

  it.each([
    ["the company's defaults", pourcents("10"), ["1.4666", "1.1", "0.75", "31.8", "25"]],
    ["a negative profit", pourcents("-5"), ["1.2222", "1.1", "0.9", "18.2", "10"]],
  ])("%s", (_cas, valeurs, [k, numerateur, denominateur, marge, somme]) => {
    const resume = resumeK(noyau, valeurs);
    expect(resume?.k.slice(0, 6)).toBe(k);
    expect([resume?.numerateur, resume?.denominateur, resume?.marge]).toEqual([
      numerateur,
      denominateur,
      marge,
    ]);
    expect(Number(resume?.somme)).toBe(Number(somme));
  });

  it("has no K when the percentages of the selling price reach 100 %", () => {
    expect(
      resumeK(noyau, { ...pourcents("20", "40"), fraisAdministratifs: "20", aleas: "20" }),
    ).toBeNull();
  });
});
