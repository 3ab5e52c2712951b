import { describe, expect, it } from "vitest";
import type { DossierSituations, Situation } from "../enregistrements/situations";
import type { MarcheSituations } from "./execution";
import { EnvoisSerie, SeriesTenues } from "./serieSituations";

const marche = (pu: string): MarcheSituations => ({
  postes: [{ id: "p1", quantiteMarche: "10", pu }],
  marche: null,
  decimales: 0,
  tauxTva: "18",
});

const situation = (numero: number, valeur: string): Situation => ({
  id: `s${String(numero)}`,
  numero,
  date: "2026-01-31",
  statut: "brouillon",
  cumuls: { p1: { mode: "quantite", valeur } },
  coefficientRevision: "1",
});

describe("claims series input crossing by parts", () => {
  it("gives the thread the whole input at each step while sending only the changed claims", () => {
    const envois = new EnvoisSerie();
    const tenues = new SeriesTenues();
    const s1 = situation(1, "2");
    const s2 = situation(2, "5");
    const reglages = { avance: "0", tauxRemboursement: "0", tauxRetenue: "5" };
    const m1 = marche("100");
    const etapes: [MarcheSituations, DossierSituations, (string | null)[]][] = [
      [m1, { reglages, situations: [s1, s2] }, ["s1", "s2"]],
      [m1, { reglages, situations: [s1, situation(2, "6")] }, ["s2"]],
      [marche("120"), { reglages: { ...reglages, avance: "10" }, situations: [s1] }, []],
      [m1, { reglages, situations: [] }, []],
      [m1, { reglages, situations: [s1, s2] }, ["s1", "s2"]],
    ];
    let avant: MarcheSituations | undefined;
    for (const [m, dossier, envoyees] of etapes) {
      const demande = envois.demande("a", m, dossier);
      expect(demande.situations.filter(([, texte]) => texte !== null).map(([id]) => id)).toEqual(
        envoyees,
      );
      expect(demande.marche === null).toBe(m === avant);
      expect(JSON.parse(tenues.entree("a", demande))).toEqual({ ...m, dossier });
      avant = m;
    }
  });
});
