import { describe, expect, it } from "vitest";
import { Stockage } from "../store/stockage";
import { fermerDans, lireOnglets, type Onglet } from "./listeOnglets";
import { creerStoreOnglets } from "./onglets";

const a: Onglet = { id: "a", titre: "A" };
const b: Onglet = { id: "b", titre: "B", section: "metre" };
const c: Onglet = { id: "c", titre: "C" };

describe("closing a tab", () => {
  it.each([
    ["a middle tab gives the next one", [a, b, c], "b", "c"],
    ["the last tab gives the one before", [a, b, c], "c", "b"],
    ["the first tab gives the next one", [a, b, c], "a", "b"],
    ["the only tab gives none", [a], "a", undefined],
    ["an unknown tab gives none", [a, b], "x", undefined],
  ])("%s", (_cas, liste, id, voisin) => {
    expect(fermerDans(liste, id).voisin?.id).toBe(voisin);
  });

  it.each([
    ["skips a deleted project's tab after it", [a, b, c], "a", ["b"], "c"],
    ["else takes the nearest existing one before it", [a, b, c], "c", ["b"], "a"],
    ["gives none when only deleted projects remain", [a, b], "a", ["b"], undefined],
  ])("%s", (_cas, liste, id, supprimes, voisin) => {
    const existe = (autre: string) => !supprimes.includes(autre);
    expect(fermerDans(liste, id, existe).voisin?.id).toBe(voisin);
  });
});

describe("loading saved tabs", () => {
  it.each([
    ["not a list", { onglets: "a" }, undefined],
    [
      "drops malformed entries and unknown sections",
      [a, null, "x", { id: 1, titre: "n" }, { id: "d" }, { id: "e", titre: "E", section: "x" }, b],
      [a, { id: "e", titre: "E" }, b],
    ],
  ])("%s", (_cas, sauve, attendu) => {
    expect(lireOnglets(sauve)).toEqual(attendu);
  });

  it("reads the envelope under korvane.onglets and writes it back on every change", () => {
    const stockage = new Stockage();
    stockage.ecrire("korvane.onglets", JSON.stringify({ state: { onglets: [a, 7] }, version: 0 }));
    const store = creerStoreOnglets(stockage);
    void store.persist.rehydrate();
    expect(store.getState().onglets).toEqual([a]);

    store.getState().ouvrir("b", "B");
    store.getState().ouvrir("a", "renommée");
    store.getState().memoriserSection("b", "dqe");
    expect(JSON.parse(stockage.lire("korvane.onglets") ?? "")).toEqual({
      state: { onglets: [a, { id: "b", titre: "B", section: "dqe" }] },
      version: 0,
    });
  });

  it("ignores a saved value that is not a list", () => {
    const stockage = new Stockage();
    stockage.ecrire("korvane.onglets", JSON.stringify({ state: { onglets: {} }, version: 0 }));
    const store = creerStoreOnglets(stockage);
    void store.persist.rehydrate();
    expect(store.getState().onglets).toEqual([]);
  });
});
