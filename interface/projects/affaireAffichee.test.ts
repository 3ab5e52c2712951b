// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { memeAffaireHorsDate, useAffaireAffichee, useNomsAffaires } from "./affaireAffichee";
import { useAffaires } from "./affaires";
import { affaireEnregistree, valeursAffaire } from "./exemples";

function creer(nom: string): string {
  return useAffaires.getState().creer(valeursAffaire(nom));
}

/** What each take-off edit does to the register: a new record with a new date only. */
function dater(id: string, modifieLe: string): void {
  const affaire = useAffaires.getState().affaires[id];
  if (!affaire) throw new Error(id);
  useAffaires.setState({
    affaires: { ...useAffaires.getState().affaires, [id]: { ...affaire, modifieLe } },
  });
}

afterEach(() => {
  act(() => {
    useAffaires.getState().vider();
  });
});

describe("the project as the views around an edit read it", () => {
  const base = affaireEnregistree("Lycée", { id: "a" });

  it.each([
    ["the date alone", { modifieLe: "2026-12-16T10:00:00.000Z" }, true],
    ["the name", { nom: "Lycée technique" }, false],
    ["the total", { totalHt: "1000" }, false],
    ["the status and its history", { statut: "remise", historique: [] }, false],
    ["the same history in a new list", { historique: [] }, false],
  ] as const)("a change of %s keeps the record: %s", (_, champs, meme) => {
    expect(memeAffaireHorsDate(base, { ...base, ...champs })).toBe(meme);
  });

  it("tells a missing project from a present one", () => {
    expect(memeAffaireHorsDate(undefined, undefined)).toBe(true);
    expect(memeAffaireHorsDate(base, undefined)).toBe(false);
  });

  it("does not redraw on a new modification date, and does on a new name", () => {
    const id = creer("Lycée");
    let rendus = 0;
    const { result } = renderHook(() => {
      rendus += 1;
      return { affaire: useAffaireAffichee(id), noms: useNomsAffaires() };
    });
    const premiere = result.current.affaire;
    act(() => {
      dater(id, "2030-01-01T00:00:00.000Z");
    });
    expect(rendus).toBe(1);
    expect(result.current.affaire).toBe(premiere);

    act(() => {
      useAffaires.getState().modifier(id, { nom: "Lycée technique" });
    });
    expect(rendus).toBe(2);
    expect(result.current.affaire?.nom).toBe("Lycée technique");
    expect(result.current.noms).toEqual({ [id]: "Lycée technique" });

    act(() => {
      useAffaires.getState().supprimer(id);
    });
    expect(result.current.affaire).toBeUndefined();
    expect(result.current.noms).toEqual({});
  });
});
