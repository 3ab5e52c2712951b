import { describe, expect, it } from "vitest";
import { construire, ligne, lot, poste } from "./exemples";
import { raisonIndisponible, type ActionMetre, type ContexteRaisons } from "./raisons";

const arbre = construire([
  lot("l1", {}, [poste("p1", {}, [ligne("g1"), ligne("g2")]), lot("s1")]),
  poste("p2"),
  lot("l2"),
]);

const contexte = (selection: string | undefined, autres: Partial<ContexteRaisons> = {}) => ({
  arbre,
  selection,
  modifiable: true,
  peutAnnuler: true,
  peutRetablir: true,
  ...autres,
});

describe("reasons an action is unavailable", () => {
  it.each<[ActionMetre, string | undefined, string | undefined]>([
    ["ligne", undefined, "posteRequis"],
    ["deduction", "l1", "posteRequis"],
    ["ligne", "g1", undefined],
    ["deduction", "p1", undefined],
    ["dupliquer", undefined, "selection"],
    ["supprimer", "parti", "selection"],
    ["monter", undefined, "selection"],
    ["monter", "l1", "premier"],
    ["monter", "g2", undefined],
    ["descendre", "l2", "dernier"],
    ["descendre", "s1", "dernier"],
    ["descendre", "p1", undefined],
    ["indenter", "g1", "ligneFixe"],
    ["indenter", "p1", "pasDeLot"],
    ["indenter", "l2", "pasDeLot"],
    ["indenter", "p2", undefined],
    ["desindenter", undefined, "selection"],
    ["desindenter", "g2", "ligneFixe"],
    ["desindenter", "p2", "racine"],
    ["desindenter", "s1", undefined],
    ["lot", undefined, undefined],
    ["poste", undefined, undefined],
  ])("%s with selection %s: %s", (action, selection, attendu) => {
    expect(raisonIndisponible(action, contexte(selection))).toBe(attendu);
  });

  it("names the empty history for undo and redo", () => {
    const vide = contexte(undefined, { peutAnnuler: false, peutRetablir: false });
    expect(raisonIndisponible("annuler", vide)).toBe("rienAAnnuler");
    expect(raisonIndisponible("retablir", vide)).toBe("rienARetablir");
  });

  it("locks every action but the details when the project is not editable", () => {
    const verrouille = contexte("p2", { modifiable: false, peutAnnuler: false });
    const actions: ActionMetre[] = ["importer", "lot", "indenter", "annuler", "supprimer"];
    expect(actions.map((a) => raisonIndisponible(a, verrouille))).toEqual(
      actions.map(() => "verrouille"),
    );
    expect(raisonIndisponible("details", verrouille)).toBeUndefined();
  });
});
