import { describe, expect, it } from "vitest";
import { creerStoreCouts } from "../execution/couts";
import { type CoutReel } from "../enregistrements/couts";
import { creerStoreSituations } from "../execution/situations";
import { Stockage } from "./stockage";
import { creerStoreVersions } from "../pricing/versions";

function registreEspion() {
  const touches: string[] = [];
  return {
    touches,
    registre: { estModifiable: () => true, toucher: (id: string) => touches.push(id) },
  };
}

const version = (id: string) => ({
  id,
  date: "2026-04-02T10:00:00.000Z",
  devise: "XOF",
  totalHt: "0",
  lignes: [],
});

describe("stores without history", () => {
  it("claims: stored and touched only when the change gives another record", () => {
    const { touches, registre } = registreEspion();
    const situations = creerStoreSituations(new Stockage(), registre);
    situations.getState().appliquer("a", (dossier) => dossier);
    expect(touches).toEqual([]);
    situations.getState().appliquer("a", (dossier) => ({
      ...dossier,
      reglages: { ...dossier.reglages, avance: "10" },
    }));
    expect(situations.getState().lire("a").reglages).toEqual({
      avance: "10",
      tauxRemboursement: "0",
      tauxRetenue: "5",
    });
    expect(touches).toEqual(["a"]);
  });

  it("actual costs: a change is stored and touches the project, one that changes nothing neither", () => {
    const { touches, registre } = registreEspion();
    const couts = creerStoreCouts(new Stockage(), registre);
    couts.getState().appliquer("a", (liste) => liste);
    couts.getState().appliquer("a", (liste) => [...liste, { id: "c1" } as CoutReel]);
    expect(couts.getState().lire("a")).toEqual([{ id: "c1" }]);
    expect(touches).toEqual(["a"]);
  });

  it("tender versions: numbered 1, 2, 3 per project in order of addition, removed all together", () => {
    const versions = creerStoreVersions(new Stockage());
    for (const id of ["v1", "v2"]) versions.getState().ajouter("a", version(id));
    versions.getState().ajouter("b", version("w1"));
    expect(
      versions
        .getState()
        .lire("a")
        .map((v) => [v.id, v.numero]),
    ).toEqual([
      ["v1", 1],
      ["v2", 2],
    ]);
    expect(
      versions
        .getState()
        .lire("b")
        .map((v) => v.numero),
    ).toEqual([1]);
    versions.getState().supprimerAffaire("a");
    versions.getState().ajouter("a", version("v3"));
    expect(
      versions
        .getState()
        .lire("a")
        .map((v) => v.numero),
    ).toEqual([1]);
  });
});
