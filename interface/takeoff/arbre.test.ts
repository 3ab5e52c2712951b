import { describe, expect, it } from "vitest";
import {
  deplacer,
  descendants,
  desindenter,
  dupliquer,
  enfantsDe,
  extraireLignes,
  indenter,
  inserer,
  modifierNoeuds,
  nouveauLot,
  nouveauPoste,
  nouvelleLigne,
  positionDe,
  preparerEdition,
  supprimer,
} from "./arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import { ajouterLigne, ajouterLot, ajouterPoste } from "./ajouts";
import { compteurIds, construire, ligne, lot, poste } from "./exemples";
import { differenceFusion } from "../valeurs/fusion";

const chantier = construire([
  lot("l1", { code: "100", designation: "Gros œuvre" }, [
    lot("s1", { code: "100.1" }, [
      poste("p1", { code: "101", unite: "m²" }, [
        ligne("g1", { longueur: "3" }),
        ligne("g2", { deduction: true }),
      ]),
    ]),
    poste("p2", { code: "102", prestation: "pose" }, [ligne("g3")]),
  ]),
  poste("p3", { code: "2" }),
  lot("l2", { code: "300" }),
]);

/** Every listed id has a record, every record is listed once by its parent, lines have no list. */
function invariantsRespectes(arbre: ArbreMetre): boolean {
  const listes = Object.entries(arbre.enfants);
  const listes_ok = listes.every(([cle, ids]) =>
    ids.every((id) => arbre.noeuds[id]?.parent === cle),
  );
  const records_ok = Object.values(arbre.noeuds).every(
    (n) =>
      enfantsDe(arbre, n.parent).filter((id) => id === n.id).length === 1 &&
      (n.type === "ligne") === !(n.id in arbre.enfants),
  );
  const cles_ok = listes.every(([cle]) => cle === RACINE || cle in arbre.noeuds);
  return listes_ok && records_ok && cles_ok;
}

describe("insertion and the placement rule", () => {
  it.each<[string, NoeudMetre]>([
    ["a line at the root", nouvelleLigne("x", RACINE)],
    ["a line under a lot", nouvelleLigne("x", "l1")],
    ["a lot under an item", nouveauLot("x", "p1")],
    ["an item under an item", nouveauPoste("x", "p1")],
    ["a line under a line", nouvelleLigne("x", "g1")],
    ["a lot under a missing parent", nouveauLot("x", "absent")],
  ])("refuses %s", (_cas, noeud) => {
    expect(() => inserer(chantier, noeud, 0)).toThrow(
      `Un ${noeud.type} ne peut pas être placé ici`,
    );
  });

  it("clamps the position and gives a lot its own empty list", () => {
    const debut = inserer(chantier, nouveauLot("x", "l1"), -4);
    expect(enfantsDe(debut, "l1")).toEqual(["x", "s1", "p2"]);
    expect(debut.enfants.x).toEqual([]);
    const fin = inserer(chantier, nouveauPoste("y", "s1"), 99);
    expect(enfantsDe(fin, "s1")).toEqual(["p1", "y"]);
    expect(invariantsRespectes(fin)).toBe(true);
  });

  it("gives the position of a node and refuses an unknown one", () => {
    expect(positionDe(chantier, "p2")).toEqual({ parent: "l1", index: 1 });
    expect(() => positionDe(chantier, "absent")).toThrow("Noeud inconnu : absent");
  });
});

describe("structural operations", () => {
  it("lists descendants depth first, each node before its children", () => {
    expect(descendants(chantier, "l1")).toEqual(["s1", "p1", "g1", "g2", "p2", "g3"]);
    expect(descendants(chantier, "g1")).toEqual([]);
  });

  it("deletes a node with its descendants from both maps", () => {
    const apres = supprimer(chantier, "l1");
    expect(Object.keys(apres.noeuds).sort()).toEqual(["l2", "p3"]);
    expect(Object.keys(apres.enfants).sort()).toEqual(["l2", "p3", RACINE]);
    expect(enfantsDe(apres, RACINE)).toEqual(["p3", "l2"]);
    expect(supprimer(chantier, "absent")).toBe(chantier);
  });

  it("duplicates a lot deeply with new ids and the same codes, right after it", () => {
    const resultat = dupliquer(chantier, "l1", compteurIds("c"));
    if (!resultat) throw new Error("copie attendue");
    const { id, arbre } = resultat;
    expect(enfantsDe(arbre, RACINE)).toEqual(["l1", id, "p3", "l2"]);
    const copies = [id, ...descendants(arbre, id)].map((copie) => arbre.noeuds[copie]);
    const originaux = ["l1", ...descendants(chantier, "l1")].map((o) => chantier.noeuds[o]);
    const sansIdentite = (n: NoeudMetre | undefined) => ({ ...n, id: "", parent: "" });
    expect(copies.map(sansIdentite)).toEqual(originaux.map(sansIdentite));
    expect(copies.map((c) => c?.id)).toEqual(["c1", "c2", "c3", "c4", "c5", "c6", "c7"]);
    expect(arbre.noeuds.c4?.parent).toBe("c3");
    expect(invariantsRespectes(arbre)).toBe(true);
    expect(dupliquer(chantier, "absent", compteurIds())).toBeUndefined();
  });

  it.each<[string, string, 1 | -1, string, string[]]>([
    ["moves down", "l1", 1, RACINE, ["p3", "l1", "l2"]],
    ["moves up", "g2", -1, "p1", ["g2", "g1"]],
  ])("%s by swapping with the neighbour", (_cas, id, sens, parent, ordre) => {
    expect(enfantsDe(deplacer(chantier, id, sens), parent)).toEqual(ordre);
  });

  it.each<[string, (a: ArbreMetre) => ArbreMetre]>([
    ["moving the first node up", (a) => deplacer(a, "l1", -1)],
    ["moving the last node down", (a) => deplacer(a, "l2", 1)],
    ["indenting a first child", (a) => indenter(a, "s1")],
    ["indenting after an item", (a) => indenter(a, "l2")],
    ["indenting a line", (a) => indenter(a, "g2")],
    ["outdenting a lot at the root", (a) => desindenter(a, "l1")],
    ["outdenting a line", (a) => desindenter(a, "g1")],
    ["any operation on a missing id", (a) => indenter(deplacer(a, "absent", 1), "absent")],
  ])("leaves the tree unchanged when %s", (_cas, operation) => {
    expect(operation(chantier)).toBe(chantier);
  });

  it("indents into the previous lot as its last child", () => {
    const apres = indenter(chantier, "p3");
    expect(enfantsDe(apres, RACINE)).toEqual(["l1", "l2"]);
    expect(enfantsDe(apres, "l1")).toEqual(["s1", "p2", "p3"]);
    expect(apres.noeuds.p3?.parent).toBe("l1");
    expect(invariantsRespectes(apres)).toBe(true);
  });

  it("outdents into the grandparent right after the former parent", () => {
    const apres = desindenter(chantier, "p1");
    expect(enfantsDe(apres, "l1")).toEqual(["s1", "p1", "p2"]);
    expect(enfantsDe(apres, "s1")).toEqual([]);
    expect(apres.noeuds.p1?.parent).toBe("l1");
    expect(invariantsRespectes(apres)).toBe(true);
  });

  it("extracts an item's lines in order", () => {
    expect(extraireLignes(chantier, "p1").map((g) => g.id)).toEqual(["g1", "g2"]);
  });
});

describe("updating fields", () => {
  it("sets a kind's own fields and ignores the others", () => {
    const apres = modifierNoeuds(chantier, [
      { id: "p3", champs: { prestation: "fourniture", deduction: true } },
      { id: "g1", champs: { code: "9", nombre: "2" } },
      { id: "absent", champs: { designation: "rien" } },
    ]);
    expect(apres.noeuds.p3).toEqual({ ...chantier.noeuds.p3, prestation: "fourniture" });
    expect(apres.noeuds.g1).toEqual({ ...chantier.noeuds.g1, nombre: "2" });
  });

  it.each([
    ["a field of another kind", [{ id: "g1", champs: { code: "9" } }]],
    ["the value already stored", [{ id: "p2", champs: { prestation: "pose" as const } }]],
    ["a missing node", [{ id: "absent", champs: { note: "x" } }]],
  ])("returns the same tree for %s", (_cas, modifications) => {
    expect(modifierNoeuds(chantier, modifications)).toBe(chantier);
  });

  it("never changes id, parent or type", () => {
    const champs = { id: "autre", parent: RACINE, type: "lot", designation: "Semelles" };
    const apres = modifierNoeuds(chantier, [{ id: "p1", champs }]);
    expect(apres.noeuds.p1).toMatchObject({ id: "p1", parent: "s1", type: "poste" });
    expect(apres.noeuds.p1?.designation).toBe("Semelles");
  });
});

describe("immutability and sharing", () => {
  it("copies only what an edit changes and leaves the earlier tree intact", () => {
    const figee = structuredClone(chantier);
    const apres = modifierNoeuds(chantier, [{ id: "g1", champs: { longueur: "4" } }]);
    expect(chantier).toEqual(figee);
    expect(apres.enfants).toBe(chantier.enfants);
    const partages = Object.keys(chantier.noeuds).filter(
      (id) => apres.noeuds[id] === chantier.noeuds[id],
    );
    expect(partages.sort()).toEqual(["g2", "g3", "l1", "l2", "p1", "p2", "p3", "s1"]);
    const deplace = indenter(chantier, "p3");
    expect(deplace.enfants.s1).toBe(chantier.enfants.s1);
    expect(deplace.noeuds.g1).toBe(chantier.noeuds.g1);
  });

  it("finishes a copy made ahead in slices before handing it out", () => {
    const arbre = construire([poste("p", { unite: "m" }, [ligne("g", { longueur: "1" })])]);
    expect(preparerEdition(arbre, () => false)).toBe(false);
    const edite = modifierNoeuds(arbre, [{ id: "g", champs: { longueur: "2" } }]);
    expect(Object.keys(edite.noeuds)).toEqual(["p", "g"]);
    expect(preparerEdition(edite)).toBe(true);
    expect(modifierNoeuds(edite, [{ id: "p", champs: { code: "9" } }]).noeuds.g).toBe(
      edite.noeuds.g,
    );
  });

  it("gives a copy made ahead to one edit only, leaving every tree as it was", () => {
    const arbre = construire([poste("p", { unite: "m" }, [ligne("g", { longueur: "1" })])]);
    preparerEdition(arbre);
    const premier = modifierNoeuds(arbre, [{ id: "g", champs: { longueur: "2" } }]);
    const second = supprimer(arbre, "g");
    const troisieme = inserer(arbre, nouvelleLigne("h", "p"), 0);
    expect(new Set([arbre.noeuds, premier.noeuds, second.noeuds, troisieme.noeuds]).size).toBe(4);
    expect(arbre.noeuds.g).toMatchObject({ longueur: "1" });
    expect(premier.noeuds.g).toMatchObject({ longueur: "2" });
    expect(Object.keys(second.noeuds)).toEqual(["p"]);
    expect(Object.keys(troisieme.noeuds)).toEqual(["p", "g", "h"]);
  });

  it("keeps the invariants through a long mixed sequence of operations", () => {
    let graine = 7;
    const hasard = (n: number) => {
      graine = (graine * 1103515245 + 12345) % 2147483648;
      return graine % n;
    };
    const genererId = compteurIds("h");
    let arbre: ArbreMetre = ARBRE_VIDE;
    for (let pas = 0; pas < 600; pas += 1) {
      const ids = Object.keys(arbre.noeuds);
      const choisi = ids.length > 0 ? ids[hasard(ids.length)] : undefined;
      const operations: (() => ArbreMetre)[] = [
        () => ajouterLot(arbre, choisi, genererId).arbre,
        () => ajouterPoste(arbre, choisi, genererId).arbre,
        () => ajouterLigne(arbre, choisi, genererId, hasard(2) === 0)?.arbre ?? arbre,
        () => ajouterLigne(arbre, choisi, genererId, false)?.arbre ?? arbre,
        () => dupliquer(arbre, choisi ?? "", genererId)?.arbre ?? arbre,
        () => (hasard(4) === 0 ? supprimer(arbre, choisi ?? "") : arbre),
        () => deplacer(arbre, choisi ?? "", hasard(2) === 0 ? 1 : -1),
        () => indenter(arbre, choisi ?? ""),
        () => desindenter(arbre, choisi ?? ""),
      ];
      arbre = (operations[hasard(operations.length)] as () => ArbreMetre)();
      expect(invariantsRespectes(arbre)).toBe(true);
    }
    expect(Object.keys(arbre.noeuds).length).toBeGreaterThan(20);
  });
});

describe("the edits' journal", () => {
  // Each version's patch to any other, read through the journal, is the one a full walk of
  // unrelated copies of the same maps gives, both ways (an edit, and an undo back).
  it("gives the patches of a full walk between any two versions of a history", () => {
    const ids = compteurIds("j");
    const versions: ArbreMetre[] = [chantier];
    const dernier = () => versions.at(-1) as ArbreMetre;
    const operations = [
      (a: ArbreMetre) => modifierNoeuds(a, [{ id: "g1", champs: { longueur: ids() } }]),
      (a: ArbreMetre) => inserer(a, nouvelleLigne(ids(), "p2"), 0),
      (a: ArbreMetre) => dupliquer(a, "p1", ids)?.arbre ?? a,
      (a: ArbreMetre) => indenter(a, "p3"),
      (a: ArbreMetre) => supprimer(a, enfantsDe(a, "p2")[0] ?? "absent"),
      (a: ArbreMetre) => desindenter(a, "p3"),
    ];
    for (let n = 0; n < 24; n += 1) {
      if (n % 4 === 0) preparerEdition(dernier());
      versions.push(
        (operations[n % operations.length] as (a: ArbreMetre) => ArbreMetre)(dernier()),
      );
    }
    const sansJournal = (a: ArbreMetre) => ({ noeuds: { ...a.noeuds }, enfants: a.enfants });
    for (const a of versions) {
      for (const b of versions) {
        expect(differenceFusion(a, b)).toEqual(differenceFusion(sansJournal(a), sansJournal(b)));
      }
    }
  });
});
