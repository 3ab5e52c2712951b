import { describe, expect, it } from "vitest";
import { enfantsDe } from "./arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../enregistrements/metre";
import { ajouterLigne, ajouterLot, ajouterPoste, codeAutomatique } from "./ajouts";
import { compteurIds, construire, ligne, lot, poste } from "./exemples";

const cinqLignes = ["a", "b", "c", "d", "e"].map((nom) => ligne(`g${nom}`));

const deuxLots = construire([
  lot("l100", { code: "100" }),
  lot("l200", { code: "200" }, [poste("p1", {}, cinqLignes), lot("s1")]),
  lot("lA", { code: "A" }, [poste("a1"), poste("a2"), poste("a3")]),
  lot("l1000", { code: "1000" }),
  lot("lVide"),
  lot("l900", { code: "900" }),
]);

describe("automatic codes", () => {
  it.each([
    ["the root counts its lots and items", RACINE, 6, "7"],
    ["a hundreds lot adds the rank, lines not counted", "l200", 2, "203"],
    ["a lot coded A appends a point and the rank", "lA", 3, "A.4"],
    ["a four-digit lot is not a hundreds lot", "l1000", 0, "1000.1"],
    ["a lot without code gives the rank alone", "lVide", 0, "1"],
    ["an item is not a lot: the rank alone", "p1", 5, "1"],
    ["the rank is counted before the position only", "l200", 1, "202"],
  ])("%s", (_cas, parent, position, attendu) => {
    expect(codeAutomatique(deuxLots, parent, position)).toBe(attendu);
  });

  it("keeps at least three digits and stops the hundreds rule at rank 100", () => {
    const zero = construire([lot("z", { code: "000" }, [poste("z1")])]);
    expect(codeAutomatique(zero, "z", 1)).toBe("002");
    const plein = construire([
      lot(
        "c",
        { code: "900" },
        Array.from({ length: 99 }, (_, i) => poste(`c${i}`)),
      ),
    ]);
    expect(codeAutomatique(plein, "c", 98)).toBe("999");
    expect(codeAutomatique(plein, "c", 99)).toBe("900.100");
  });
});

describe("adding relative to the selection", () => {
  const troisLots = construire([
    lot("l1", { code: "1" }),
    lot("l2", { code: "2" }),
    lot("l3", { code: "3" }, [lot("s31", { code: "3.1" }, [poste("p", {}, [ligne("g")])])]),
    poste("racine1", { code: "4" }),
  ]);

  it("creates item 1 at the root of an empty tree when nothing is selected", () => {
    const { id, arbre } = ajouterPoste(ARBRE_VIDE, undefined, compteurIds());
    expect(enfantsDe(arbre, RACINE)).toEqual([id]);
    expect(arbre.noeuds[id]).toMatchObject({ type: "poste", code: "1", parent: RACINE });
  });

  it.each<[string, string | undefined, string, number, string]>([
    ["no selection: end of the root", undefined, RACINE, 4, "5"],
    ["selected item at the root: after it", "racine1", RACINE, 4, "5"],
    ["line of a sub-lot: after the sub-lot, in its lot", "g", "l3", 1, "3.2"],
    ["selected lot: after it, same level", "l1", RACINE, 1, "2"],
    ["vanished selection counts as none", "parti", RACINE, 4, "5"],
  ])("lot — %s", (_cas, selection, parent, index, code) => {
    const { id, arbre } = ajouterLot(troisLots, selection, () => "nouveau");
    expect(enfantsDe(arbre, parent).indexOf(id)).toBe(index);
    expect(arbre.noeuds[id]).toMatchObject({ type: "lot", parent, code });
  });

  it("puts a lot after lot 3 when a line of an item of lot 3 is selected", () => {
    const plat = construire([
      lot("l1"),
      lot("l2"),
      lot("l3", { code: "3" }, [poste("p", {}, [ligne("g")])]),
    ]);
    const { id, arbre } = ajouterLot(plat, "g", () => "nouveau");
    expect(enfantsDe(arbre, RACINE)).toEqual(["l1", "l2", "l3", id]);
  });

  it.each<[string, string | undefined, string, number, string]>([
    ["selected lot: its last child", "s31", "s31", 1, "3.1.2"],
    ["selected item: right after it", "p", "s31", 1, "3.1.2"],
    ["selected line: after its item", "g", "s31", 1, "3.1.2"],
    ["no selection: end of the root", undefined, RACINE, 4, "5"],
  ])("item — %s", (_cas, selection, parent, index, code) => {
    const { id, arbre } = ajouterPoste(troisLots, selection, () => "nouveau");
    expect(enfantsDe(arbre, parent).indexOf(id)).toBe(index);
    expect(arbre.noeuds[id]).toMatchObject({ type: "poste", parent, code, origine: "saisie" });
    expect(enfantsDe(arbre, id)).toEqual([]);
  });

  it("gives the next rank to an item added after an item with five lines", () => {
    const { id, arbre } = ajouterPoste(deuxLots, "p1", () => "nouveau");
    expect(arbre.noeuds[id]).toMatchObject({ code: "202" });
    expect(enfantsDe(arbre, "l200")).toEqual(["p1", id, "s1"]);
  });

  it("adds lines to the end of an item or right after a selected line", () => {
    const base = construire([poste("p", {}, [ligne("g1"), ligne("g2")])]);
    const dansPoste = ajouterLigne(base, "p", () => "x", false) as { arbre: ArbreMetre };
    expect(enfantsDe(dansPoste.arbre, "p")).toEqual(["g1", "g2", "x"]);
    const apresLigne = ajouterLigne(base, "g1", () => "d", true) as { arbre: ArbreMetre };
    expect(enfantsDe(apresLigne.arbre, "p")).toEqual(["g1", "d", "g2"]);
    expect(apresLigne.arbre.noeuds.d).toMatchObject({ type: "ligne", deduction: true });
  });

  it.each([
    ["a lot", "l1"],
    ["no selection", undefined],
    ["a vanished node", "parti"],
  ])("adds no line on %s", (_cas, selection) => {
    expect(ajouterLigne(troisLots, selection, compteurIds(), false)).toBeUndefined();
  });
});
