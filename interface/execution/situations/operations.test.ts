import { describe, expect, it } from "vitest";
import {
  DOSSIER_SITUATIONS_VIDE,
  type DossierSituations,
  type Situation,
  type StatutSituation,
} from "../../enregistrements/situations";
import {
  changerStatut,
  definirCumul,
  definirFormule,
  definirIndice,
  definirReglage,
  modifierSituation,
  nouvelleSituation,
  statutsPossibles,
  supprimerSituation,
} from "./operations";

const situation = (numero: number, statut: StatutSituation): Situation => ({
  id: `s${String(numero)}`,
  numero,
  date: "2026-01-31",
  statut,
  cumuls: { p: { mode: "quantite", valeur: String(numero * 10) } },
  coefficientRevision: String(1 + numero / 100),
});

const serie = (...statuts: StatutSituation[]): DossierSituations => ({
  ...DOSSIER_SITUATIONS_VIDE,
  situations: statuts.map((statut, rang) => situation(rang + 1, statut)),
});

describe("new claim", () => {
  it("follows the last claim's number and coefficient, with no entries", () => {
    const dossier = nouvelleSituation(serie("payee", "validee"), "n", "2026-03-31");
    expect(dossier.situations[2]).toEqual({
      id: "n",
      numero: 3,
      date: "2026-03-31",
      statut: "brouillon",
      cumuls: {},
      coefficientRevision: "1.02",
    });
    expect(
      nouvelleSituation(DOSSIER_SITUATIONS_VIDE, "n", "2026-01-31").situations[0],
    ).toMatchObject({ numero: 1, coefficientRevision: "1" });
  });

  it("is refused while the last claim is a draft", () => {
    const dossier = serie("soumise", "brouillon");
    expect(nouvelleSituation(dossier, "n", "2026-03-31")).toBe(dossier);
  });
});

// Every change of a claim's content, on every status and position: only the last draft moves.
const changements: [string, (d: DossierSituations, id: string) => DossierSituations][] = [
  ["cumulative", (d, id) => definirCumul(d, id, "p", "pourcent", "50")],
  ["date", (d, id) => modifierSituation(d, id, { date: "2026-02-28" })],
  ["coefficient", (d, id) => modifierSituation(d, id, { coefficientRevision: "1.2" })],
  ["index", (d, id) => definirIndice(d, id, "bt01", "110")],
  ["deletion", (d, id) => supprimerSituation(d, id)],
];

describe.each(changements)("%s", (_nom, changer) => {
  it.each<[string, DossierSituations, string, boolean]>([
    ["the last draft", serie("payee", "brouillon"), "s2", true],
    ["a submitted claim", serie("payee", "soumise"), "s2", false],
    ["an approved claim", serie("validee"), "s1", false],
    ["a paid claim", serie("payee", "payee"), "s2", false],
    ["a claim that is not the last", serie("payee", "payee", "brouillon"), "s1", false],
    ["a missing claim", serie("brouillon"), "x", false],
  ])("on %s: %s", (_cas, dossier, id, change) => {
    expect(changer(dossier, id) !== dossier).toBe(change);
  });
});

describe("cumulative entries", () => {
  it("stores the trimmed value with its mode and removes an empty one", () => {
    const avec = definirCumul(serie("brouillon"), "s1", "q", "pourcent", " 50 ");
    expect(avec.situations[0]?.cumuls.q).toEqual({ mode: "pourcent", valeur: "50" });
    const sans = definirCumul(avec, "s1", "q", "quantite", "  ");
    expect(sans.situations[0]?.cumuls).toEqual({ p: { mode: "quantite", valeur: "10" } });
    expect(definirCumul(sans, "s1", "q", "quantite", "")).toBe(sans);
    expect(definirCumul(sans, "s1", "p", "quantite", "10")).toBe(sans);
  });

  it("keys the month's indices by upper-case code", () => {
    const dossier = definirIndice(serie("brouillon"), "s1", " bt01 ", "110");
    expect(dossier.situations[0]?.indices).toEqual({ BT01: "110" });
    expect(definirIndice(dossier, "s1", "BT01", "").situations[0]?.indices).toEqual({});
  });
});

describe("statuses", () => {
  it.each<[string, DossierSituations, string, StatutSituation[]]>([
    ["a draft moves to submitted", serie("brouillon"), "s1", ["soumise"]],
    [
      "the last submitted claim also goes back to draft",
      serie("soumise"),
      "s1",
      ["validee", "brouillon"],
    ],
    [
      "an earlier submitted claim only goes forward",
      serie("soumise", "soumise"),
      "s1",
      ["validee"],
    ],
    ["an approved claim is marked paid", serie("validee"), "s1", ["payee"]],
    ["a paid claim goes nowhere", serie("payee"), "s1", []],
  ])("%s", (_cas, dossier, id, possibles) => {
    expect(statutsPossibles(dossier, id)).toEqual(possibles);
    for (const cible of ["brouillon", "soumise", "validee", "payee"] as const) {
      const change = changerStatut(dossier, id, cible);
      expect(change === dossier ? null : change.situations.find((s) => s.id === id)?.statut).toBe(
        possibles.includes(cible) ? cible : null,
      );
    }
  });
});

describe("settings and formula", () => {
  it("moves the repayment rate with the advance only while they are equal", () => {
    const lies = definirReglage(DOSSIER_SITUATIONS_VIDE, "avance", "10");
    expect(lies.reglages).toEqual({ avance: "10", tauxRemboursement: "10", tauxRetenue: "5" });
    const separes = definirReglage(definirReglage(lies, "tauxRemboursement", "20"), "avance", "15");
    expect(separes.reglages.tauxRemboursement).toBe("20");
    expect(definirReglage(separes, "tauxRetenue", "5")).toBe(separes);
  });

  it("stay editable whatever the claims' statuses, and removing the formula drops the field", () => {
    const formule = { fixe: "0.15", termes: [{ code: "BT01", coefficient: "0.85", base: "100" }] };
    const avec = definirFormule(definirReglage(serie("payee"), "tauxRetenue", "7"), formule);
    expect(avec).toMatchObject({ reglages: { tauxRetenue: "7" }, formule });
    expect("formule" in definirFormule(avec, undefined)).toBe(false);
  });
});
