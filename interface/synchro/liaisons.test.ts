import { afterEach, describe, expect, it, vi } from "vitest";
import { create } from "zustand";
import { creerStoreAffaires, type EtatAffaires } from "../projects/affaires";
import { affaireEnregistree } from "../projects/exemples";
import { liaisonAffaires } from "../projects/liaisonAffaires";
import { creerStoreModeles } from "../projects/modeles";
import { lireModeles } from "../enregistrements/modeles";
import { Stockage } from "../store/stockage";
import { liaisonUnique } from "./liaisons";

describe("projects binding", () => {
  it("orders projects by the saved list, drops unknown ids and appends the unlisted", () => {
    const store = create<EtatAffaires>()(
      () => ({ affaires: {}, ordre: [], vider: () => undefined }) as unknown as EtatAffaires,
    );
    const liaison = liaisonAffaires(store);
    const affaire = (id: string) => affaireEnregistree(id);
    liaison.remplacer(
      new Map<string, unknown>([
        ["affaire|a", affaire("a")],
        ["affaire|b", affaire("b")],
        ["affaire|c", affaire("c")],
        ["affaire|d", null],
        ["affaires-ordre|liste", ["c", "perdu", "a", "d"]],
      ]),
    );
    expect(store.getState().ordre).toEqual(["c", "a", "b"]);
    expect(Object.keys(store.getState().affaires).sort()).toEqual(["a", "b", "c"]);
    expect([...liaison.produire().keys()]).toEqual([
      "affaire|a",
      "affaire|b",
      "affaire|c",
      "affaires-ordre|liste",
    ]);
  });
});

describe("documents read at the door", () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it("shows what it can read, reports the rest by id, and sends back what it did not change as it came", () => {
    const avertir = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const store = creerStoreAffaires({
      stockage: new Stockage(),
      maintenant: () => "2026-12-17T09:00:00.000Z",
      nouvelId: () => "n",
    });
    const liaison = liaisonAffaires(store);
    const inconnue = { ...affaireEnregistree("b"), statut: "archivee" };
    const abimee = { ...affaireEnregistree("c"), historique: "brouillon" };
    liaison.remplacer(
      new Map<string, unknown>([
        ["affaire|a", affaireEnregistree("a")],
        ["affaire|b", inconnue],
        ["affaire|c", abimee],
      ]),
    );
    expect(Object.keys(store.getState().affaires)).toEqual(["a", "c"]);
    expect(store.getState().affaires.c?.historique).toEqual([]);
    expect(avertir.mock.calls.map(([message]) => String(message))).toEqual([
      'Enregistrement « b » de « affaire » écarté : statut : "archivee" illisible',
      'Enregistrement « c » de « affaire » réparé : historique : "brouillon" remplacé par []',
    ]);
    // a newer client's project is neither deleted nor rewritten by this one
    expect(liaison.produire().get("affaire|b")).toBe(inconnue);
    expect(liaison.produire().get("affaire|c")).toBe(abimee);
    // each content received is read once
    liaison.remplacer(liaison.produire());
    expect(avertir).toHaveBeenCalledTimes(2);
    store.getState().modifier("c", { nom: "Pont" });
    expect(liaison.produire().get("affaire|c")).toMatchObject({ nom: "Pont", historique: [] });
  });

  it("a company document read empty goes back as it came until edited", () => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const store = creerStoreModeles(new Stockage());
    const liaison = liaisonUnique("modeles", store, {
      produire: (etat) => etat.modeles,
      lire: lireModeles,
      ecrire: (modeles) => {
        store.setState({ modeles });
      },
    });
    liaison.remplacer(new Map([["modeles|entreprise", "illisible"]]));
    expect(store.getState().modeles).toEqual([]);
    expect(liaison.produire().get("modeles|entreprise")).toBe("illisible");
    store.getState().ajouter({ id: "m", nom: "Villa", creeLe: "2026-01-01", racines: [] });
    expect(liaison.produire().get("modeles|entreprise")).toEqual([
      { id: "m", nom: "Villa", creeLe: "2026-01-01", racines: [] },
    ]);
  });
});
