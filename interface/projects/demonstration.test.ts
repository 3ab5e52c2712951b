import { describe, expect, it } from "vitest";
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";
import { creerStoreRessources } from "../resources/ressources";
import { creerStorePrix } from "../pricing/prix";
import { Stockage } from "../store/stockage";
import { creerStoreMetre } from "../takeoff/metre";
import { creerStoreAffaires } from "./affaires";
import { creerGenerationDemo, DEMONSTRATION, nomLibre } from "./demonstration";

const NOM = "Démonstration — Bâtiment R+1 à Yamoussoukro";

function monter() {
  const stockage = new Stockage();
  let ids = 0;
  const nouvelId = () => `id${String(++ids)}`;
  const dependances = { stockage, maintenant: () => "2026-12-17T22:30:00.000Z", nouvelId };
  const affaires = creerStoreAffaires(dependances);
  const metre = creerStoreMetre(stockage, affaires.getState());
  const prix = creerStorePrix(stockage, affaires.getState());
  const ressources = creerStoreRessources({ ...dependances, nomBibliotheque: () => "Principale" });
  const generer = creerGenerationDemo({
    affaires,
    metre,
    prix,
    ressources,
    nouvelId,
    maintenant: () => new Date("2026-12-17T22:30:00.000Z"),
  });
  const modifierRessources = (change: (etat: EtatRessources) => EtatRessources) => {
    ressources.setState({ etat: change(ressources.getState().etat) });
  };
  /** The first library with the fields given. */
  const modifierBibliotheque = (champs: Partial<Bibliotheque>) => {
    modifierRessources((etat) => {
      const id = etat.ordreBibliotheques[0] ?? "";
      const bibliotheque = etat.bibliotheques[id];
      if (!bibliotheque) throw new Error("bibliothèque");
      return { ...etat, bibliotheques: { [id]: { ...bibliotheque, ...champs } } };
    });
  };
  return { affaires, metre, prix, ressources, generer, modifierRessources, modifierBibliotheque };
}

const designations = (etat: EtatRessources) =>
  etat.ordreRessources.map((id) => etat.ressources[id]?.designation);

describe("demonstration project", () => {
  it("holds 14 resources, 8 assemblies and 12 items in four lots", () => {
    expect([DEMONSTRATION.ressources.length, DEMONSTRATION.ouvrages.length]).toEqual([14, 8]);
    expect(DEMONSTRATION.metre.map((lot) => lot.designation)).toEqual([
      "INSTALLATION DE CHANTIER",
      "TERRASSEMENTS",
      "GROS ŒUVRE",
      "LOTS TECHNIQUES",
    ]);
  });

  it("creates the project, its catalogue, take-off and pricing in the active library", () => {
    const { affaires, metre, prix, ressources, generer } = monter();
    const bibliotheque = ressources.getState().etat.ordreBibliotheques[0] ?? "";
    const resultat = generer(NOM);
    expect(resultat).toMatchObject({ ressourcesCreees: 14, ouvragesCrees: 8, postes: 12 });
    const affaire = affaires.getState().affaires[resultat.affaireId];
    expect(affaire).toMatchObject({
      nom: NOM,
      client: "Direction régionale de l'Équipement",
      pays: "CI",
      devise: "XOF",
      statut: "brouillon",
      dateLimiteRemise: "2027-01-07",
    });
    const etat = ressources.getState().etat;
    expect(etat.affectations[resultat.affaireId]).toBe(bibliotheque);
    expect(Object.keys(etat.bibliotheques[bibliotheque]?.prix ?? {})).toHaveLength(14);
    expect(ressources.getState().passe).toEqual([]);
    const arbre = metre.getState().metres[resultat.affaireId];
    const noeuds = Object.values(arbre?.noeuds ?? {});
    expect(noeuds.filter((n) => n.type === "ligne")).toHaveLength(20);
    const lot2 = noeuds.find((n) => n.type === "lot" && n.code === "2");
    const enregistrement = prix.getState().projets[resultat.affaireId];
    expect(enregistrement?.beneficeLots).toEqual({ [lot2?.id ?? ""]: "8" });
    const sources = Object.values(enregistrement?.postes ?? {}).map((p) => p.source);
    expect(sources.filter((s) => s === "ouvrage")).toHaveLength(9);
    expect(sources.filter((s) => s === "sous_traitance")).toHaveLength(2);
  });

  it("leaves no undo step that could take its resources from the project", () => {
    const { ressources, generer } = monter();
    ressources.getState().appliquer((etat) => ({ ...etat, ressources: {}, ordreRessources: [] }));
    const { affaireId } = generer(NOM);
    const apres = ressources.getState().etat;
    ressources.getState().annuler();
    expect(ressources.getState().etat).toBe(apres);
    expect(ressources.getState().etat.ordreRessources).toHaveLength(14);
    expect(ressources.getState().etat.affectations[affaireId]).toBeDefined();
  });

  it("a second time names the project (2) and creates no resource or assembly", () => {
    const { affaires, ressources, generer } = monter();
    generer(NOM);
    const avant = ressources.getState().etat;
    const seconde = generer(NOM);
    expect(affaires.getState().affaires[seconde.affaireId]?.nom).toBe(`${NOM} (2)`);
    expect([seconde.ressourcesCreees, seconde.ouvragesCrees]).toEqual([0, 0]);
    expect(ressources.getState().etat.ressources).toBe(avant.ressources);
  });

  it("compares designations exactly and never changes an existing price", () => {
    const { ressources, generer, modifierRessources, modifierBibliotheque } = monter();
    const bibliotheque = ressources.getState().etat.ordreBibliotheques[0] ?? "";
    modifierBibliotheque({ prix: { s: { valeur: "15000", majLe: "2026-01-01T00:00:00.000Z" } } });
    modifierRessources((etat) => ({
      ...etat,
      ressources: {
        m: {
          id: "m",
          code: "MO-001",
          designation: "Maçon qualifié",
          unite: "h",
          nature: "main_oeuvre",
        },
        c: {
          id: "c",
          code: "MAT-001",
          designation: "CIMENT CPJ 45",
          unite: "t",
          nature: "materiau",
        },
        s: {
          id: "s",
          code: "MAT-002",
          designation: "Sable de lagune",
          unite: "m³",
          nature: "materiau",
        },
      },
      ordreRessources: ["m", "c", "s"],
    }));
    expect(generer(NOM).ressourcesCreees).toBe(12);
    const etat = ressources.getState().etat;
    expect(designations(etat).filter((d) => d?.toLowerCase() === "ciment cpj 45")).toEqual([
      "CIMENT CPJ 45",
      "Ciment CPJ 45",
    ]);
    const prix = etat.bibliotheques[bibliotheque]?.prix;
    expect([prix?.m?.valeur, prix?.s?.valeur, prix?.c]).toEqual(["2500", "15000", undefined]);
  });

  it("writes its XOF prices into a library of that currency only", () => {
    const { ressources, generer, modifierBibliotheque } = monter();
    const active = ressources.getState().etat.ordreBibliotheques[0] ?? "";
    modifierBibliotheque({ devise: "EUR" });
    const { affaireId } = generer(NOM);
    const etat = ressources.getState().etat;
    expect(etat.bibliotheques[active]?.prix).toEqual({});
    const utilisee = etat.bibliotheques[etat.affectations[affaireId] ?? ""];
    expect([utilisee?.devise, Object.keys(utilisee?.prix ?? {}).length]).toEqual(["XOF", 14]);
  });

  it.each([
    [["A"], "B", "B"],
    [["A"], "A", "A (2)"],
    [["A", "A (2)", "A (3)"], "A", "A (4)"],
  ])("among %j the name %s becomes %s", (pris, nom, attendu) => {
    expect(nomLibre(nom, new Set(pris))).toBe(attendu);
  });
});
