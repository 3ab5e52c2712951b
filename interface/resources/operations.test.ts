import { beforeAll, describe, expect, it } from "vitest";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import {
  bibliothequeDuProjet,
  creerBibliotheque,
  refusSuppressionBibliotheque,
  rendreParDefaut,
  supprimerBibliotheque,
} from "./bibliotheques";
import { codeRessource, creerRessource, modifierRessource, supprimerRessource } from "./catalogue";
import { etatAvec } from "./exemples";
import { ajouterLigne, creerOuvrage, dupliquerOuvrage, modifierLigne } from "./ouvrages";
import { definirPrixBibliotheque } from "./prixBibliotheque";
import { lireVariation, reviserPrix } from "./revision";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

describe("resources", () => {
  it("codes a new resource one above the largest code of its prefix's exact form", () => {
    const etat = etatAvec([
      { id: "1", code: "MTL-007", nature: "materiel" },
      { id: "2", code: "MTL-12b", nature: "materiel" },
      { id: "3", code: "MAT-999" },
    ]);
    expect(codeRessource(etat, "materiel")).toBe("MTL-008");
    expect(codeRessource(etat, "materiau")).toBe("MAT-1000");
    expect(codeRessource(etat, "sous_traitance")).toBe("ST-001");
  });

  it("inserts after the given resource and removes a family set to undefined", () => {
    let etat = creerRessource(
      etatAvec([{ id: "1" }, { id: "2" }]),
      "n",
      { famille: "Maçonnerie" },
      "1",
    );
    expect(etat.ordreRessources).toEqual(["1", "n", "2"]);
    expect(etat.ressources.n).toMatchObject({
      code: "MAT-001",
      nature: "materiau",
      famille: "Maçonnerie",
    });
    etat = modifierRessource(etat, "n", { famille: undefined });
    expect(etat.ressources.n && "famille" in etat.ressources.n).toBe(false);
    expect(modifierRessource(etat, "n", { designation: "" })).toBe(etat);
  });

  it("refuses to delete a resource an assembly uses, else removes its prices everywhere", () => {
    let etat = definirPrixBibliotheque(
      etatAvec([{ id: "r" }, { id: "s" }]),
      "A",
      { r: "10", s: "20" },
      "t",
    );
    etat = { ...etat, surcharges: { P: { r: "12", s: "22" } } };
    etat = creerOuvrage(etat, "o");
    etat = modifierLigne(ajouterLigne(etat, "o", "l"), "o", "l", { ressourceId: "s" });
    expect(supprimerRessource(etat, "s")).toBe(etat);
    const apres = supprimerRessource(etat, "r");
    expect(apres.ordreRessources).toEqual(["s"]);
    expect(Object.keys(apres.bibliotheques.A?.prix ?? {})).toEqual(["s"]);
    expect(apres.surcharges.P).toEqual({ s: "22" });
  });
});

describe("library prices", () => {
  it("refreshes only the date of the same price, and keeps the last 23 earlier prices", () => {
    let etat = definirPrixBibliotheque(etatAvec([{ id: "r" }]), "A", { r: "100" }, "t0");
    etat = definirPrixBibliotheque(etat, "A", { r: "100" }, "t1");
    expect(etat.bibliotheques.A?.prix.r).toEqual({ valeur: "100", majLe: "t1", source: "saisie" });
    for (let i = 1; i <= 24; i++) {
      etat = definirPrixBibliotheque(etat, "A", { r: String(100 + i) }, `t${i + 1}`, "tarif");
    }
    const prix = etat.bibliotheques.A?.prix.r;
    expect(prix?.valeur).toBe("124");
    expect(prix?.historique).toHaveLength(23);
    expect(prix?.historique?.[0]).toEqual({ valeur: "101", date: "t2", source: "tarif" });
    expect(prix?.historique?.at(-1)).toEqual({ valeur: "123", date: "t24", source: "tarif" });
    const vide = definirPrixBibliotheque(etat, "A", { r: "" }, "t9");
    expect(vide.bibliotheques.A?.prix).toEqual({});
  });

  it.each([
    ["XOF", "4500", "10", "4950"],
    ["EUR", "0.15", "10", "0.17"],
    ["TND", "1.2345", "10", "1.358"],
    ["JPY", "105", "-5", "100"],
    ["XOF", "1", "-60", null],
  ])("revises %s %s by %s %% to %s", (devise, ancien, pourcent, attendu) => {
    const etat = definirPrixBibliotheque(etatAvec([{ id: "r" }], devise), "A", { r: ancien }, "t0");
    const apres = reviserPrix(etat, "A", ["r"], pourcent, "t1", noyau);
    if (attendu === null) expect(apres).toBe(etat);
    else expect(apres.bibliotheques.A?.prix.r).toMatchObject({ valeur: attendu, majLe: "t1" });
  });

  it.each([
    ["+8", "8"],
    ["-5,5", "-5.5"],
    [" 12 ", "12"],
    ["0", undefined],
    ["-0.0", undefined],
    ["-100", undefined],
    ["-150", undefined],
    ["-99.9", "-99.9"],
    ["abc", undefined],
    ["1e3", undefined],
  ])("reads the variation %j as %j", (saisie, attendue) => {
    expect(lireVariation(saisie)).toBe(attendue);
  });

  it("refuses −100 % and a followed published library", () => {
    const etat = definirPrixBibliotheque(etatAvec([{ id: "r" }]), "A", { r: "10" }, "t0");
    expect(reviserPrix(etat, "A", ["r"], "-100", "t1", noyau)).toBe(etat);
    const a = etat.bibliotheques.A;
    if (!a) throw new Error("bibliothèque A");
    const origine = { type: "korvane", mode: "suivie", periode: "2026" } as const;
    const suivie = { ...etat, bibliotheques: { A: { ...a, origine } } };
    expect(reviserPrix(suivie, "A", ["r"], "10", "t1", noyau)).toBe(suivie);
  });
});

describe("libraries", () => {
  it("refuses deleting the only library, then one a project resolves to", () => {
    let etat = etatAvec();
    expect(refusSuppressionBibliotheque(etat, "A", [])).toBe("derniere");
    etat = creerBibliotheque(etat, "B", { nom: "Bouaké" });
    expect(refusSuppressionBibliotheque(etat, "A", ["P"])).toBe("utilisee");
    expect(refusSuppressionBibliotheque(etat, "B", ["P"])).toBeUndefined();
    etat = { ...etat, affectations: { P: "B" } };
    expect(refusSuppressionBibliotheque(etat, "B", ["P"])).toBe("utilisee");
    expect(supprimerBibliotheque(etat, "B", ["P"])).toBe(etat);
    const sansB = supprimerBibliotheque({ ...etat, bibliothequeActive: "B" }, "B", []);
    expect(sansB.ordreBibliotheques).toEqual(["A"]);
    expect(sansB.affectations).toEqual({});
    expect(sansB.bibliothequeActive).toBe("A");
  });

  it("makes a library the default while projects without an entry keep the former one", () => {
    let etat = creerBibliotheque(etatAvec(), "B");
    etat = { ...etat, affectations: { Q: null } };
    etat = rendreParDefaut(etat, "B", ["P", "Q"]);
    expect(etat.ordreBibliotheques).toEqual(["B", "A"]);
    expect(etat.affectations).toEqual({ P: "A", Q: null });
    expect(bibliothequeDuProjet(etat, "P")).toBe("A");
    expect(bibliothequeDuProjet(etat, "Q")).toBeNull();
    expect(bibliothequeDuProjet(etat, "R")).toBe("B");
  });
});

describe("assemblies", () => {
  it("codes by count and duplicates with new ids and the suffix", () => {
    let etat = creerOuvrage(etatAvec([{ id: "r" }]), "o");
    expect(etat.ouvrages.o?.code).toBe("OUV-001");
    etat = ajouterLigne(etat, "o", "l1");
    const o = etat.ouvrages.o;
    if (!o) throw new Error("ouvrage o");
    const equipe = [{ id: "m", ressourceId: "r", nombre: "2" }];
    etat = { ...etat, ouvrages: { o: { ...o, equipe } } };
    let n = 0;
    const { etat: copie, id } = dupliquerOuvrage(etat, "o", () => `x${++n}`, "(copie)");
    expect(id).toBe("x1");
    expect(copie.ordreOuvrages).toEqual(["o", "x1"]);
    expect(copie.ouvrages.x1).toMatchObject({
      designation: "(copie)",
      lignes: [{ id: "x2" }],
      equipe: [{ id: "x3", ressourceId: "r" }],
    });
  });
});
