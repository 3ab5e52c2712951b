import { describe, expect, it } from "vitest";
import type { EtatRessources } from "../../enregistrements/ressources";
import { Stockage } from "../../store/stockage";
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";
import { compteur, etatAvec } from "../exemples";
import { definirPrixBibliotheque } from "../prixBibliotheque";
import { creerStoreRessources } from "../ressources";
import { appliquerTarif } from "./application";

const AVANT = "2026-01-01T00:00:00.000Z";
const MAINTENANT = "2026-06-01T10:00:00.000Z";

/** Ciment (MAT-001, 1 000) and sable (MAT-002, priced 0) in library A. */
function etatInitial(): EtatRessources {
  const etat = etatAvec([
    { id: "ciment", code: "MAT-001", designation: "Ciment CPJ 45", unite: "t" },
    { id: "sable", code: "MAT-002", designation: "Sable lagunaire", unite: "m3" },
  ]);
  return definirPrixBibliotheque(etat, "A", { ciment: "1000", sable: "0" }, AVANT);
}

function ligne(champs: Partial<LigneTarifAnalysee>): LigneTarifAnalysee {
  return {
    source: 1,
    code: "",
    designation: "",
    unite: "",
    prix: "1",
    ressourceId: null,
    par: null,
    statut: "nouvelle",
    ancien: null,
    ecart: null,
    alerte: false,
    coche: true,
    ...champs,
  };
}

const appliquer = (etat: EtatRessources, lignes: LigneTarifAnalysee[], bibliotheque = "A") =>
  appliquerTarif(etat, bibliotheque, lignes, "materiel", {
    nouvelId: compteur("neuve"),
    horodatage: MAINTENANT,
    codeUnite: (texte) => (texte === "M²" ? "m2" : texte.trim()),
  });

const ressourceDe = (etat: EtatRessources, id: string) => {
  const { code, designation, unite, nature } = etat.ressources[id] ?? {};
  return { code, designation, unite, nature };
};

describe("applying a price list", () => {
  it("records a matched row's price with source tarif, the old one kept in the history", () => {
    const etat = appliquer(etatInitial(), [
      ligne({ ressourceId: "ciment", par: "code", statut: "hausse", prix: "1150", ecart: "15" }),
    ]);
    expect(etat.bibliotheques.A?.prix.ciment).toEqual({
      valeur: "1150",
      majLe: MAINTENANT,
      source: "tarif",
      historique: [{ valeur: "1000", date: AVANT, source: "saisie" }],
    });
    expect(etat.ordreRessources).toEqual(["ciment", "sable"]);
  });

  it("never applies an unchanged row, such as one against an old price of 0", () => {
    const initial = etatInitial();
    const lignes = [ligne({ ressourceId: "sable", statut: "inchange", ancien: "0", prix: "9" })];
    expect(appliquer(initial, lignes)).toBe(initial);
  });

  it.each([
    {
      cas: "a free code is kept, with the chosen nature and the unit's code",
      lignes: [ligne({ code: "CARR-20", designation: "Carreau 20x20", unite: "M²" })],
      attendu: [{ code: "CARR-20", designation: "Carreau 20x20", unite: "m2" }],
    },
    {
      cas: "a code already used, in another case, gives a generated one",
      lignes: [ligne({ code: "mat-002", designation: "Gravier 5/15", unite: "Tonne" })],
      attendu: [{ code: "MTL-001", designation: "Gravier 5/15", unite: "Tonne" }],
    },
    {
      cas: "the second of two new rows with the same code gets a generated one",
      lignes: [
        ligne({ code: "X1", designation: "Bétonnière" }),
        ligne({ source: 2, code: "x1", designation: "Vibreur" }),
        ligne({ source: 3, designation: "Pompe" }),
      ],
      attendu: [
        { code: "X1", designation: "Bétonnière", unite: "" },
        { code: "MTL-001", designation: "Vibreur", unite: "" },
        { code: "MTL-002", designation: "Pompe", unite: "" },
      ],
    },
  ])("creates the missing resources: $cas", ({ lignes, attendu }) => {
    const etat = appliquer(etatInitial(), lignes);
    const nouvelles = etat.ordreRessources.slice(2);
    expect(nouvelles.map((id) => ressourceDe(etat, id))).toEqual(
      attendu.map((r) => ({ ...r, nature: "materiel" })),
    );
    expect(nouvelles.map((id) => etat.bibliotheques.A?.prix[id]?.source)).toEqual(
      attendu.map(() => "tarif"),
    );
  });

  it("writes nothing into a followed published library", () => {
    const initial = etatInitial();
    const suivie = {
      ...initial,
      bibliotheques: {
        ...initial.bibliotheques,
        K: {
          id: "K",
          nom: "K",
          zone: "",
          devise: "XOF",
          periode: "2026",
          prix: {},
          origine: { type: "korvane" as const, mode: "suivie" as const, periode: "2026" },
        },
      },
    };
    expect(appliquer(suivie, [ligne({ designation: "Pompe" })], "K")).toBe(suivie);
  });

  it("is one undo step in the store", () => {
    const store = creerStoreRessources({
      stockage: new Stockage(),
      nouvelId: compteur("id"),
      maintenant: () => MAINTENANT,
      nomBibliotheque: () => "Bibliothèque principale",
    });
    store.getState().remplacer(etatInitial());
    const initial = store.getState().etat;
    store
      .getState()
      .appliquer((etat) =>
        appliquer(etat, [
          ligne({ ressourceId: "ciment", statut: "baisse", prix: "900" }),
          ligne({ source: 2, designation: "Pompe", prix: "50000" }),
        ]),
      );
    expect(store.getState().etat.ordreRessources).toHaveLength(3);
    store.getState().annuler();
    expect(store.getState().etat).toBe(initial);
  });
});
