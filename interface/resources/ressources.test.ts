import { describe, expect, it } from "vitest";
import { Stockage } from "../store/stockage";
import { affecterBibliotheque, creerBibliotheque } from "./bibliotheques";
import { creerRessource } from "./catalogue";
import { compteur } from "./exemples";
import { creerStoreRessources } from "./ressources";

function store() {
  return creerStoreRessources({
    stockage: new Stockage(),
    nouvelId: compteur("id"),
    maintenant: () => "2026-01-05T10:00:00.000Z",
    nomBibliotheque: () => "Bibliothèque principale",
  });
}

describe("the resources store", () => {
  it("goes back 100 steps after 101 changes, and records nothing for an unchanged state", () => {
    const ressources = store();
    for (let i = 0; i < 101; i++) {
      ressources.getState().appliquer((etat) => creerRessource(etat, `r${i}`));
    }
    ressources.getState().appliquer((etat) => etat);
    for (let i = 0; i < 105; i++) ressources.getState().annuler();
    expect(ressources.getState().etat.ordreRessources).toEqual(["r0"]);
    expect(ressources.getState().futur).toHaveLength(100);
  });

  it("never brings back a deleted project's entries, nor drops a new project's", () => {
    const ressources = store();
    const s = () => ressources.getState();
    const [bibliotheque] = s().etat.ordreBibliotheques;
    s().appliquer((etat) => affecterBibliotheque(etat, "supprime", bibliotheque ?? null));
    s().appliquer((etat) => ({ ...etat, surcharges: { supprime: { r: "5" } } }));
    s().appliquer((etat) => creerBibliotheque(etat, "B"));
    s().annuler();
    s().retirerAffaire("supprime");
    s().affecterHorsHistorique("nouveau", "B");
    s().affecterHorsHistorique("autre", null);
    s().annuler();
    s().annuler();
    s().retablir();
    s().retablir();
    s().retablir();
    for (const etat of [s().etat, ...s().passe, ...s().futur]) {
      expect(Object.hasOwn(etat.affectations, "supprime")).toBe(false);
      expect(Object.hasOwn(etat.surcharges, "supprime")).toBe(false);
      expect(etat.affectations.autre).toBeNull();
    }
    // the new project's library exists only in the states that hold it
    expect(s().etat.affectations.nouveau).toBe("B");
    s().annuler();
    expect(Object.hasOwn(s().etat.affectations, "nouveau")).toBe(false);
  });
});
