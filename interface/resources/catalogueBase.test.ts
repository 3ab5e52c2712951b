import { describe, expect, it } from "vitest";
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";
import { Stockage } from "../store/stockage";
import { NOM_BIBLIOTHEQUE_BASE } from "./ajoutsCatalogue";
import {
  CATALOGUE_BASE,
  creerFusionCatalogueBase,
  fusionnerCatalogueBase,
  normaliserDesignation,
} from "./catalogueBase";
import { creerStoreRessources, etatRessourcesInitial } from "./ressources";

const MAINTENANT = "2026-12-17T08:00:00.000Z";

function generateur() {
  let n = 0;
  return () => `id${String(++n)}`;
}

function etatAvec(bibliotheques: Partial<Bibliotheque>[]): EtatRessources {
  const etat = etatRessourcesInitial({
    nouvelId: () => "vide",
    maintenant: () => MAINTENANT,
    nomBibliotheque: () => "Principale",
  });
  const liste = bibliotheques.map((b, rang): Bibliotheque => ({
    id: `b${String(rang)}`,
    nom: `B${String(rang)}`,
    zone: "",
    devise: "XOF",
    periode: "2026",
    prix: {},
    ...b,
  }));
  return {
    ...etat,
    bibliotheques: Object.fromEntries(liste.map((b) => [b.id, b])),
    ordreBibliotheques: liste.map((b) => b.id),
    bibliothequeActive: liste[0]?.id ?? null,
  };
}

describe("base catalogue data", () => {
  it("holds the 45 resources in nine families and the 13 assemblies, every line on a resource", () => {
    const { ressources, ouvrages } = CATALOGUE_BASE;
    expect([ressources.length, ouvrages.length]).toEqual([45, 13]);
    const parFamille: Record<string, number> = {};
    for (const { famille } of ressources) parFamille[famille] = (parFamille[famille] ?? 0) + 1;
    expect(parFamille).toEqual({
      "Liants & Bétons": 5,
      "Granulats & Terres": 5,
      "Aciers & Coffrages": 8,
      Maçonnerie: 5,
      "Revêtements & Peinture": 5,
      "Plomberie & Électricité": 3,
      "Main-d'œuvre": 7,
      "Matériel & Engins": 5,
      "Sous-traitance": 2,
    });
    const cles = new Set(ressources.map((r) => r.cle));
    expect(cles.size).toBe(45);
    expect(ouvrages.flatMap((o) => o.lignes).every((l) => cles.has(l.cle))).toBe(true);
    expect(ouvrages.map((o) => o.lignes.length)).toEqual([2, 2, 3, 5, 10, 11, 5, 5, 5, 4, 4, 4, 3]);
  });

  it.each([
    ["ciment45", "Ciment CPJ 45 (tonne)", "t", "95000"],
    ["eau", "Eau de gâchage chantier", "m³", "1500"],
    ["carreau60", "Carreau grès cérame 60×60", "m²", "8500"],
    ["pelle", "Pelle hydraulique avec conducteur", "h", "45000"],
    ["st_menuiserie_alu", "Sous-traitance menuiserie aluminium vitrée", "m²", "68000"],
  ])("%s: %s, %s, %s XOF", (cle, designation, unite, prix) => {
    expect(CATALOGUE_BASE.ressources.find((r) => r.cle === cle)).toMatchObject({
      designation,
      unite,
      prix,
    });
  });
});

describe("base catalogue merge", () => {
  it("fills an empty XOF library, then adds nothing a second time", () => {
    const nouvelId = generateur();
    const premiere = fusionnerCatalogueBase(etatAvec([{}]), "b0", nouvelId, MAINTENANT);
    expect(premiere).toMatchObject({
      bibliothequeId: "b0",
      ressourcesAjoutees: 45,
      ouvragesAjoutes: 13,
      prixAjoutes: 45,
    });
    const { etat } = premiere;
    expect(etat.ordreBibliotheques).toEqual(["b0"]);
    const ciment = Object.values(etat.ressources).find((r) =>
      r.designation.startsWith("Ciment CPJ 45"),
    );
    expect(ciment?.code).toBe("MAT-001");
    expect(etat.bibliotheques.b0?.prix[ciment?.id ?? ""]).toEqual({
      valeur: "95000",
      majLe: MAINTENANT,
      source: "reference",
    });
    expect(etat.ouvrages[etat.ordreOuvrages[12] ?? ""]?.code).toBe("OUV-013");
    const seconde = fusionnerCatalogueBase(etat, "b0", nouvelId, "2027-01-01T00:00:00.000Z");
    expect(seconde.etat).toBe(etat);
    expect([seconde.ressourcesAjoutees, seconde.ouvragesAjoutes, seconde.prixAjoutes]).toEqual([
      0, 0, 0,
    ]);
  });

  it("reuses a resource designated in capitals, keeps its price and gives it the base family", () => {
    const depart = etatAvec([
      { prix: { r1: { valeur: "90000", majLe: "2026-01-01T00:00:00.000Z" } } },
    ]);
    const etat: EtatRessources = {
      ...depart,
      ressources: {
        r1: {
          id: "r1",
          code: "X-1",
          designation: "CIMENT  CPJ 45 (TONNE)",
          unite: "t",
          nature: "materiau",
        },
      },
      ordreRessources: ["r1"],
    };
    const fusion = fusionnerCatalogueBase(etat, "b0", generateur(), MAINTENANT);
    expect([fusion.ressourcesAjoutees, fusion.prixAjoutes]).toEqual([44, 44]);
    expect(fusion.etat.bibliotheques.b0?.prix.r1?.valeur).toBe("90000");
    expect(fusion.etat.ressources.r1?.famille).toBe("Liants & Bétons");
    expect(fusion.etat.ouvrages[fusion.etat.ordreOuvrages[3] ?? ""]?.lignes[0]?.ressourceId).toBe(
      "r1",
    );
  });

  it.each<[string, Partial<Bibliotheque>]>([
    ["in EUR", { devise: "EUR" }],
    ["followed", { origine: { type: "korvane", mode: "suivie", periode: "2026" } }],
  ])("never writes a library %s: it creates an XOF library for the prices", (_, autre) => {
    const depart = etatAvec([autre]);
    const fusion = fusionnerCatalogueBase(depart, "b0", generateur(), MAINTENANT);
    expect(fusion.etat.bibliotheques.b0).toBe(depart.bibliotheques.b0);
    const creee = fusion.etat.bibliotheques[fusion.bibliothequeId];
    expect(creee).toMatchObject({
      nom: NOM_BIBLIOTHEQUE_BASE,
      zone: "Abidjan",
      devise: "XOF",
      periode: "2026",
      origine: { type: "entreprise" },
    });
    expect(Object.keys(creee?.prix ?? {})).toHaveLength(45);
    // the next merge finds that library again instead of making another
    const seconde = fusionnerCatalogueBase(fusion.etat, "b0", generateur(), MAINTENANT);
    expect(seconde.etat).toBe(fusion.etat);
  });

  it("folds accents, case and spaces as the catalogue compares designations", () => {
    expect(normaliserDesignation("  Béton\u00a0ARMÉ   dosé ")).toBe("beton arme dose");
  });

  it("is one undo step of the resources store", () => {
    const nouvelId = generateur();
    const ressources = creerStoreRessources({
      stockage: new Stockage(),
      nouvelId,
      maintenant: () => MAINTENANT,
      nomBibliotheque: () => "Principale",
    });
    const avant = ressources.getState().etat;
    const fusionner = creerFusionCatalogueBase({
      ressources,
      nouvelId,
      maintenant: () => MAINTENANT,
    });
    expect(fusionner(avant.ordreBibliotheques[0] ?? null)).toMatchObject({ prixAjoutes: 45 });
    expect(ressources.getState().passe).toHaveLength(1);
    ressources.getState().annuler();
    expect(ressources.getState().etat).toBe(avant);
  });
});
