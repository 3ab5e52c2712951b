// The execution calculations through their typed calls: each call hands the core the fields it
// reads, on records shaped as the stores keep them.
import { beforeAll, describe, expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import { PRIX_PROJET_VIDE, type PrixPoste } from "../enregistrements/prix";
import { DOSSIER_SITUATIONS_VIDE, type Situation } from "../enregistrements/situations";
import { construire, lot, poste } from "../takeoff/exemples";
import { RESSOURCES as ressources } from "../execution/exemples.essai";
import type { EntreesProjet } from "./chiffrage";
import { chargerNoyauNode } from "./chargement.node";
import type { FonctionsNoyau } from "./fonctions";

let fonctions: FonctionsNoyau;
beforeAll(async () => {
  ({ fonctions } = await chargerNoyauNode());
});

const item = (champs: Partial<PrixPoste>): PrixPoste => ({
  source: "ouvrage",
  ouvrageId: null,
  composition: null,
  empreinteOrigine: null,
  debourse: "",
  benefice: "",
  ...champs,
});

// K = 1 and no VAT, so that amounts read as the direct costs.
const entrees: EntreesProjet = {
  affaire: { id: "A", statut: "brouillon", devise: "XOF" },
  metre: construire([lot("L", { code: "1" }, [poste("p", { quantiteSaisie: "10" })])]),
  prix: { ...PRIX_PROJET_VIDE, postes: { p: item({ ouvrageId: "o" }) } },
  ressources,
  parametres: {
    ...PARAMETRES_DEFAUT,
    k: {
      fraisChantier: "0",
      fraisGeneraux: "0",
      fraisAdministratifs: "0",
      aleas: "0",
      benefice: "0",
    },
    tva: "0",
  },
};

const situation: Situation = {
  id: "s1",
  numero: 1,
  date: "2026-01-31",
  statut: "brouillon",
  cumuls: { p: { mode: "pourcent", valeur: "50" } },
  coefficientRevision: "1",
};

describe("typed execution calls", () => {
  it("compute a project's claims and the coefficient of its formula", () => {
    const serie = fonctions.calculSituations(entrees, {
      ...DOSSIER_SITUATIONS_VIDE,
      situations: [situation],
    });
    expect(serie.ok && serie.resultat.marche).toBe("20000");
    expect(serie.ok && serie.resultat.situations?.[0]?.netAPayer).toBe("9500");
    const formule = { fixe: "0.15", termes: [{ code: "BT01", coefficient: "0.85", base: "100" }] };
    expect(fonctions.validerFormule(formule)).toEqual({
      ok: true,
      resultat: { erreurs: [], somme: "1" },
    });
    expect(
      fonctions.coefficientRevision(formule, { ...situation, indices: { BT01: "110" } }),
    ).toEqual({ ok: true, resultat: { coefficient: "1.085", etat: "formule" } });
  });

  it("computes the series against a contract given item by item", () => {
    const serie = fonctions.serieSituations(
      {
        postes: [{ id: "p", quantiteMarche: "10", pu: "2000" }],
        marche: "20000",
        decimales: 0,
        tauxTva: "18",
      },
      { ...DOSSIER_SITUATIONS_VIDE, situations: [situation] },
    );
    expect(serie.ok && serie.resultat.situations?.[0]?.tva).toBe("1800");
  });

  it("gives the budget rows of the costs entered", () => {
    const budget = fonctions.calculBudget(entrees, [
      {
        date: "2026-02-01",
        libelle: "Acier",
        reference: "F1",
        montant: "1200",
        categorie: "materiau",
        lotId: "L",
        id: "c1",
      },
    ]);
    expect(budget.ok && budget.resultat.lignes).toEqual([
      { lot: "L", categorie: "materiau", budget: "0", reel: "1200", ecart: "1200", consomme: null },
    ]);
  });

  it("simulates a price increase with its rules", () => {
    const regles = [{ id: "r", nature: "materiau", mot: "ACIER", pourcent: "20" }] as const;
    expect(
      fonctions.regleRessource(regles, { code: "X", designation: "Acier HA", nature: "materiau" }),
    ).toEqual({ ok: true, resultat: "20" });
    const augmentes = fonctions.prixAugmentes(ressources, regles);
    expect(augmentes.ok && augmentes.resultat.bibliotheques.b?.prix.acier?.valeur).toBe("1200");
    expect(fonctions.surcoutProjet(entrees, regles)).toEqual({
      ok: true,
      resultat: { surcout: "4000", postesNonDetailles: 0 },
    });
    const lignes = fonctions.simulerHausse(
      [entrees, { ...entrees, affaire: { ...entrees.affaire, id: "B", statut: "perdue" } }],
      ressources,
      entrees.parametres,
      regles,
    );
    expect(lignes.ok && lignes.resultat).toEqual([
      {
        affaireId: "A",
        groupe: "etude",
        devise: "XOF",
        decimales: 0,
        totalHt: "20000",
        totalApres: "24000",
        ecart: "4000",
        margePerdue: null,
        surcout: "4000",
        postesNonDetailles: 0,
      },
    ]);
  });
});
