import { beforeAll, describe, expect, it } from "vitest";
import type { Modification } from "./arbre";
import type { ArbreMetre } from "../enregistrements/metre";
import type { CalculsMetre } from "./calculs";
import { INDEX_COLONNE, type ContexteCellule, type IdColonne } from "./cellules";
import { decouperBloc, preparerCollage } from "./collage";
import { construire, ligne, lot, poste } from "./exemples";
import { lignesVisibles } from "./lignes";
import { calculsNode } from "./noyau.essai";

let calculs: CalculsMetre;
beforeAll(async () => {
  calculs = await calculsNode();
});

const arbre = construire([
  lot("l", {}, [
    poste("surface", { unite: "m²" }, [ligne("g1"), ligne("g2", { formule: "2*3" }), ligne("g3")]),
    poste("sansLignes", { unite: "u", quantiteSaisie: "4" }),
  ]),
]);

function coller(texte: string, depart: [string, IdColonne], source: ArbreMetre = arbre) {
  const lignes = lignesVisibles(source, new Set()).map((l) => source.noeuds[l.id]);
  const contexte: ContexteCellule = {
    arbre: source,
    modifiable: true,
    dimensionsUnite: calculs.dimensionsUnite,
  };
  return preparerCollage({
    texte,
    lignes,
    depart: {
      ligne: lignes.findIndex((n) => n?.id === depart[0]),
      colonne: INDEX_COLONNE.get(depart[1]) ?? -1,
    },
    contexte,
    lecteurs: calculs,
  });
}

describe("splitting pasted text", () => {
  it.each([
    [
      "a tab-separated block",
      "1\t2\n3\t4",
      [
        ["1", "2"],
        ["3", "4"],
      ],
    ],
    [
      "one final line break dropped",
      "1\t2\r\n3\t4\r\n",
      [
        ["1", "2"],
        ["3", "4"],
      ],
    ],
    ["only one final break dropped", "5\n\n", [["5"], [""]]],
    ["empty text", "", []],
  ])("%s", (_cas, texte, attendu) => {
    expect(decouperBloc(texte)).toEqual(attendu);
  });
});

describe("mapping a pasted block onto the grid", () => {
  it("fills a line and the next row, skipping hatched cells without shifting the others", () => {
    const { modifications, ignores } = coller("2\t3,5\t4\n3\t1.5\t9", ["g1", "nombre"]);
    expect(modifications).toEqual<Modification[]>([
      { id: "g1", champs: { nombre: "2", longueur: "3.5", largeur: "4" } },
    ]);
    // g2 has a formula: its count and dimensions do not apply.
    expect(ignores).toBe(3);
  });

  it.each<[string, string | undefined]>([
    ["1 234,50", "1234.5"],
    ["1\u00a0234,50", "1234.5"],
    ["1\u202f234,50", "1234.5"],
    ["1\u00a0234.50", "1234.5"],
    ["1,234.50", "1234.5"],
    ["1.234,50", "1234.5"],
    ["1,234,567.25", "1234567.25"],
    ["1.234.567,25", "1234567.25"],
    ["1,234,567", "1234567"],
    ["1.234.567", "1234567"],
    ["3,5", "3.5"],
    ["3.5", "3.5"],
    // one comma alone marks the decimals
    ["1,234", "1.234"],
    ["1,2.5", undefined],
    ["12,34,567", undefined],
    ["1.2,3.4", undefined],
    ["1,234.5.6", undefined],
    ["abc", undefined],
  ])("reads the pasted number %j as %s, or skips it", (texte, attendu) => {
    const { modifications, ignores } = coller(texte, ["g1", "longueur"]);
    if (attendu === undefined) {
      expect([modifications, ignores]).toEqual([[], 1]);
    } else {
      expect([modifications, ignores]).toEqual([[{ id: "g1", champs: { longueur: attendu } }], 0]);
    }
  });

  it("counts unreadable numbers, cells without field and values past the grid", () => {
    const { modifications, ignores } = coller("abc\t7\t8\t9\t1\t2", ["g3", "longueur"]);
    // longueur: unreadable; largeur 7; hauteur: not used by m²; formule 9; quantite of a line
    // has no field; one value past the last column.
    expect(modifications).toEqual([{ id: "g3", champs: { largeur: "7", formule: "9" } }]);
    expect(ignores).toBe(4);
  });

  it("skips rows below the last one", () => {
    const { modifications, ignores } = coller("Dalle\nPlancher\nToiture", [
      "sansLignes",
      "designation",
    ]);
    expect(modifications).toEqual([{ id: "sansLignes", champs: { designation: "Dalle" } }]);
    expect(ignores).toBe(2);
  });

  it("normalises units, marks a pasted quantity as typed, and leaves equal values alone", () => {
    // an item has no count: the second value has no field to go to
    expect(coller("M2\t12", ["sansLignes", "unite"])).toEqual({
      modifications: [{ id: "sansLignes", champs: { unite: "m²" } }],
      ignores: 1,
    });
    expect(coller("12", ["sansLignes", "quantite"]).modifications).toEqual([
      { id: "sansLignes", champs: { quantiteSaisie: "12", origine: "saisie" } },
    ]);
    expect(coller("u", ["sansLignes", "unite"]).modifications).toEqual([]);
    expect(coller("4,0", ["sansLignes", "quantite"]).modifications).toEqual([]);
  });

  it("never writes an item's computed quantity", () => {
    expect(coller("99", ["surface", "quantite"])).toEqual({ modifications: [], ignores: 1 });
  });
});
