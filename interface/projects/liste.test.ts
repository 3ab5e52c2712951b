// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import type { Affaire, Statut } from "../enregistrements/affaire";
import { affaireEnregistree } from "./exemples";
import { comptesParFiltre, ecrireVue, filtrerAffaires, lireVue } from "./liste";

const affaire = (nom: string, statut: Statut, client: string | null = null): Affaire =>
  affaireEnregistree(nom, { statut, client });

const REGISTRE = [
  affaire("Lycée de Korhogo", "brouillon", "MINISTÈRE DE L'ÉDUCATION"),
  affaire("Pont de Bouaké", "gagnee"),
  affaire("Route Man–Danané", "execution", "Agéroute"),
  affaire("Château d'eau", "perdue"),
  affaire("Marché de Cocody", "abandonnee"),
  affaire("Clinique", "remise"),
];

describe("projects listing", () => {
  it.each([
    ["toutes", "lycee", ["Lycée de Korhogo"]],
    ["toutes", "  education ", ["Lycée de Korhogo"]],
    ["toutes", "AGEROUTE", ["Route Man–Danané"]],
    ["toutes", "chateau d", ["Château d'eau"]],
    ["obtenues", "", ["Pont de Bouaké", "Route Man–Danané"]],
    ["closes", "", ["Château d'eau", "Marché de Cocody"]],
    ["etude", "pont", []],
  ] as const)("filter %s with search %j", (filtre, recherche, noms) => {
    expect(filtrerAffaires(REGISTRE, filtre, recherche).map((a) => a.nom)).toEqual(noms);
  });

  it("counts every stage among all projects", () => {
    expect(comptesParFiltre(REGISTRE)).toEqual({
      toutes: 6,
      etude: 1,
      attente: 1,
      obtenues: 2,
      closes: 2,
    });
  });
});

describe("view choice", () => {
  beforeEach(() => {
    localStorage.clear();
  });

  it.each([
    [null, "liste"],
    ["cartes", "cartes"],
    ["grille", "liste"],
  ])("stored %j reads as %s", (stocke, vue) => {
    if (stocke !== null) localStorage.setItem("korvane.vueAffaires", stocke);
    expect(lireVue()).toBe(vue);
  });

  it("keeps the choice", () => {
    ecrireVue("cartes");
    expect(lireVue()).toBe("cartes");
  });
});
