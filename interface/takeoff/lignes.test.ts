import { describe, expect, it } from "vitest";
import { desindenter, inserer, modifierNoeuds, nouvelleLigne, supprimer } from "./arbre";
import { type ArbreMetre } from "../enregistrements/metre";
import { construire, ligne, lot, metreGenere, poste } from "./exemples";
import { ancetres, comptes, contenuDe, derivationLignes, lignesVisibles } from "./lignes";
import { celluleDeplacee, type Cellule } from "./navigation";

const arbre = construire([
  lot("l1", {}, [
    lot("s1", {}, [poste("p1", {}, [ligne("g1"), ligne("g2")]), poste("p2")]),
    lot("s2", {}, [poste("p3", {}, [ligne("g3")])]),
    poste("p4"),
  ]),
  poste("p5", {}, [ligne("g4")]),
  lot("vide"),
]);

describe("rows of the grid", () => {
  it("walks depth first and skips the children of collapsed rows", () => {
    const ids = (replies: string[]) =>
      lignesVisibles(arbre, new Set(replies)).map((l) => `${l.id}@${l.profondeur}`);
    expect(ids([])).toEqual(
      "l1@0 s1@1 p1@2 g1@3 g2@3 p2@2 s2@1 p3@2 g3@3 p4@1 p5@0 g4@1 vide@0".split(" "),
    );
    expect(ids(["s1", "p5", "vide"])).toEqual(
      "l1@0 s1@1 s2@1 p3@2 g3@3 p4@1 p5@0 vide@0".split(" "),
    );
  });

  it("marks rows with children only", () => {
    const avecEnfants = lignesVisibles(arbre, new Set()).filter((l) => l.aEnfants);
    expect(avecEnfants.map((l) => l.id)).toEqual(["l1", "s1", "p1", "s2", "p3", "p5"]);
  });

  it("derives each tree's rows from the last ones as a fresh walk would", () => {
    const deriver = derivationLignes();
    let courant: ArbreMetre = metreGenere(3, 3, 3);
    let replies = new Set<string>();
    const etapes: [(a: ArbreMetre) => ArbreMetre, string[]][] = [
      [(a) => a, ["l1p2"]],
      [(a) => inserer(a, nouvelleLigne("x1", "l2p3"), 1), ["l1p2"]],
      // the last lines of a collapsed item go: its row loses its toggle
      [(a) => supprimer(supprimer(a, "l1p2g1"), "l1p2g2"), ["l1p2"]],
      [(a) => supprimer(a, "l1p2g3"), ["l1p2"]],
      [(a) => desindenter(a, "l3p2"), ["l3"]],
      [(a) => a, []],
    ];
    deriver(courant, replies);
    for (const [changer, repliees] of etapes) {
      courant = changer(courant);
      replies = new Set(repliees);
      expect(deriver(courant, replies)).toEqual(lignesVisibles(courant, replies));
    }
    const avant = deriver(courant, replies);
    const edite = modifierNoeuds(courant, [{ id: "l2p1g1", champs: { longueur: "9" } }]);
    expect(deriver(edite, replies)).toBe(avant);
  });

  it("keeps the rows of the lots a structural edit leaves alone", () => {
    const deriver = derivationLignes();
    const avant = metreGenere(3, 2, 2);
    const lignesAvant = deriver(avant, new Set());
    const apres = inserer(avant, nouvelleLigne("nouvelle", "l2p1"), 0);
    const lignesApres = deriver(apres, new Set());
    const rangee = (lignes: readonly { id: string }[], id: string) =>
      lignes.find((l) => l.id === id);
    expect(rangee(lignesApres, "l3p2g1")).toBe(rangee(lignesAvant, "l3p2g1"));
    expect(rangee(lignesApres, "l1p1g2")).toBe(rangee(lignesAvant, "l1p1g2"));
    expect(lignesApres.map((l) => l.id)).toContain("nouvelle");
  });

  it("counts items inside lots at any depth and lines of items", () => {
    expect(Object.fromEntries(comptes(arbre))).toMatchObject({
      l1: 4,
      s1: 2,
      s2: 1,
      vide: 0,
      p1: 2,
      p2: 0,
      p5: 1,
    });
  });

  it("lists what a deletion takes and the ancestors of a node", () => {
    expect(contenuDe(arbre, "l1")).toEqual({ sousLots: 2, postes: 4, lignes: 3 });
    expect(contenuDe(arbre, "g1")).toEqual({ sousLots: 0, postes: 0, lignes: 0 });
    expect(ancetres(arbre, "g3")).toEqual(["p3", "s2", "l1"]);
    expect(ancetres(arbre, "p5")).toEqual([]);
  });
});

describe("moving the selection", () => {
  const lignes = lignesVisibles(arbre, new Set(["l1"]));
  const cellule = (ligne: string, colonne: Cellule["colonne"]): Cellule => ({ ligne, colonne });

  it.each<[string, Cellule | undefined, number, number, Cellule]>([
    ["down one row", cellule("l1", "code"), 1, 0, cellule("p5", "code")],
    ["right one column", cellule("g4", "formule"), 0, 1, cellule("g4", "quantite")],
    ["clamped at the last column", cellule("g4", "quantite"), 0, 1, cellule("g4", "quantite")],
    ["clamped at the first row", cellule("p5", "unite"), -5, -9, cellule("l1", "code")],
    ["clamped at the last row", cellule("p5", "nombre"), 40, 0, cellule("vide", "nombre")],
    ["from the first designation without selection", undefined, 1, 0, cellule("p5", "designation")],
    [
      "from the first designation for a hidden row",
      cellule("g1", "hauteur"),
      0,
      1,
      cellule("l1", "unite"),
    ],
  ])("%s", (_cas, depart, dLigne, dColonne, attendue) => {
    expect(celluleDeplacee(lignes, depart, dLigne, dColonne)).toEqual(attendue);
  });

  it("has nowhere to go in an empty grid", () => {
    expect(celluleDeplacee([], undefined, 1, 0)).toBeUndefined();
  });
});
