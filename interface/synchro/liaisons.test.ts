import { describe, expect, it } from "vitest";
import { create } from "zustand";
import type { EtatAffaires } from "../projects/affaires";
import type { Affaire } from "../enregistrements/affaire";
import { liaisonAffaires } from "../projects/liaisonAffaires";

describe("projects binding", () => {
  it("orders projects by the saved list, drops unknown ids and appends the unlisted", () => {
    const store = create<EtatAffaires>()(
      () => ({ affaires: {}, ordre: [], vider: () => undefined }) as unknown as EtatAffaires,
    );
    const liaison = liaisonAffaires(store);
    const affaire = (id: string) => ({ id, nom: id }) as unknown as Affaire;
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
