import { describe, expect, it } from "vitest";
import { creerStoreMetre } from "../takeoff/metre";
import { creerStoreParametres } from "../pricing/parametres";
import { creerStorePrix } from "../pricing/prix";
import { Stockage } from "../store/stockage";
import { creerStoreRessources } from "../resources/ressources";
import { enfantsDe } from "../takeoff/arbre";
import { RACINE } from "../enregistrements/metre";
import type { ModeleEntreprise } from "../enregistrements/modeles";
import { creerStoreAffaires } from "./affaires";
import { creerCreation, type DemandeCreation } from "./creation";
import { deviseDuPaysOu, validerFormulaire, type ChampsFormulaire } from "./formulaire";

const CHAMPS: ChampsFormulaire = {
  nom: "  Lycée de Korhogo ",
  client: " ",
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: "",
};

describe("form values", () => {
  it("trims the name and gives null for an empty client or deadline", () => {
    expect(validerFormulaire(CHAMPS)).toEqual({
      ok: true,
      valeurs: {
        nom: "Lycée de Korhogo",
        client: null,
        pays: "CI",
        devise: "XOF",
        dateLimiteRemise: null,
      },
    });
  });

  it.each([
    [{ nom: "   " }, { nom: "affaires.formulaire.nomRequis" }],
    [{ nom: "x".repeat(201) }, { nom: "affaires.formulaire.tropLong" }],
    [{ client: "c".repeat(201) }, { client: "affaires.formulaire.tropLong" }],
    [{ pays: "ci" }, { pays: "affaires.formulaire.paysInvalide" }],
    [{ devise: "XO" }, { devise: "affaires.formulaire.deviseInvalide" }],
    [{ dateLimiteRemise: "2026-02-30" }, { dateLimiteRemise: "affaires.formulaire.dateInvalide" }],
    [{ dateLimiteRemise: "16/12/2026" }, { dateLimiteRemise: "affaires.formulaire.dateInvalide" }],
  ])("refuses %o", (champs, erreurs) => {
    expect(validerFormulaire({ ...CHAMPS, ...champs })).toEqual({ ok: false, erreurs });
  });

  it.each([
    ["CM", "XAF"],
    ["SN", "XOF"],
    ["GN", "GNF"],
    ["BE", "EUR"],
    ["ZZ", "USD"],
  ])("country %s gives the currency %s (else the company's)", (pays, devise) => {
    expect(deviseDuPaysOu(pays, "USD")).toBe(devise);
  });
});

function monter() {
  const stockage = new Stockage();
  let ids = 0;
  const dependances = {
    stockage,
    maintenant: () => "2026-12-16T09:00:00.000Z",
    nouvelId: () => `id${++ids}`,
  };
  const affaires = creerStoreAffaires(dependances);
  const metre = creerStoreMetre(stockage, affaires.getState());
  const prix = creerStorePrix(stockage, affaires.getState());
  const parametres = creerStoreParametres(stockage);
  const ressources = creerStoreRessources({ ...dependances, nomBibliotheque: () => "Principale" });
  const modeles: ModeleEntreprise[] = [];
  const creer = creerCreation({
    affaires,
    metre,
    prix,
    parametres,
    ressources,
    modeles: () => modeles,
    nouvelId: dependances.nouvelId,
  });
  return { affaires, metre, prix, parametres, ressources, modeles, creer };
}

const demande = (autres: Partial<DemandeCreation> = {}): DemandeCreation => {
  const valide = validerFormulaire(CHAMPS);
  if (!valide.ok) throw new Error("valeurs");
  return {
    valeurs: valide.valeurs,
    modele: { type: "metier", cle: "route", corps: new Set() },
    bibliotheque: null,
    designationLot: (cle) => `<${cle}>`,
    ...autres,
  };
};

describe("project creation", () => {
  it("creates the record, its take-off from the template and its library, without undo steps", () => {
    const { affaires, metre, ressources, creer } = monter();
    const bibliotheque = ressources.getState().etat.bibliothequeActive;
    const id = creer(demande({ bibliotheque }));
    expect(affaires.getState().affaires[id]?.nom).toBe("Lycée de Korhogo");
    const arbre = metre.getState().lire(id);
    expect(enfantsDe(arbre, RACINE)).toHaveLength(9);
    expect(metre.getState().peutAnnuler(id)).toBe(false);
    expect(ressources.getState().etat.affectations[id]).toBe(bibliotheque);
    expect(ressources.getState().passe).toEqual([]);
  });

  it("records an empty library choice as project prices only", () => {
    const { ressources, creer } = monter();
    const id = creer(demande());
    expect(Object.hasOwn(ressources.getState().etat.affectations, id)).toBe(true);
    expect(ressources.getState().etat.affectations[id]).toBeNull();
  });

  it.each([
    ["CM", "18", "19.25"],
    ["CM", "19.25", undefined],
    ["CI", "18", undefined],
    ["FR", "", "20"],
    ["GH", "18", undefined],
  ])(
    "a project in %s for a company at %s %% gets its own VAT rate %s",
    (pays, tvaEntreprise, tvaProjet) => {
      const { prix, parametres, creer } = monter();
      parametres.getState().modifier((p) => ({ ...p, tva: tvaEntreprise }));
      const id = creer(demande({ valeurs: { ...demande().valeurs, pays } }));
      expect(prix.getState().projets[id]?.tva).toBe(tvaProjet);
      expect(prix.getState().peutAnnuler(id)).toBe(false);
    },
  );

  it("creates nothing when the company template cannot be expanded", () => {
    const { affaires, modeles, creer } = monter();
    modeles.push({
      id: "m",
      nom: "Abîmé",
      creeLe: "",
      racines: [
        {
          type: "poste",
          code: "1",
          designation: "",
          unite: "",
          enfants: [{ type: "poste", code: "2", designation: "", unite: "", enfants: [] }],
        },
      ],
    } as unknown as ModeleEntreprise);
    expect(() => creer(demande({ modele: { type: "entreprise", id: "m" } }))).toThrow();
    expect(affaires.getState().ordre).toEqual([]);
  });

  it("leaves the take-off empty when the company template no longer exists", () => {
    const { affaires, metre, creer } = monter();
    const id = creer(demande({ modele: { type: "entreprise", id: "disparu" } }));
    expect(affaires.getState().ordre).toEqual([id]);
    expect(enfantsDe(metre.getState().lire(id), RACINE)).toEqual([]);
  });
});
