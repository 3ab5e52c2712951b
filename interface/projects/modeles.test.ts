import { describe, expect, it } from "vitest";
import { compteurIds, construire, ligne, lot, poste } from "../takeoff/exemples";
import { enfantsDe } from "../takeoff/arbre";
import { RACINE, type ArbreMetre } from "../enregistrements/metre";
import { arbreDepuisModeleEntreprise, comptesModele, modeleDepuisMetre } from "./modelesEntreprise";
import {
  arbreDepuisModeleMetier,
  modeleMetier,
  type CleModele,
  type CorpsEtat,
} from "./modelesMetier";

/** Each node as "code designation", children indented, in tree order. */
function plan(arbre: ArbreMetre, parent = RACINE, retrait = ""): string[] {
  return enfantsDe(arbre, parent).flatMap((id) => {
    const noeud = arbre.noeuds[id];
    if (!noeud || noeud.type === "ligne") return [];
    const marque = noeud.type === "lot" && noeud.installation === true ? " *" : "";
    const unite = noeud.type === "poste" ? ` [${noeud.unite}]` : "";
    return [
      `${retrait}${noeud.code} ${noeud.designation}${unite}${marque}`,
      ...plan(arbre, id, `${retrait}  `),
    ];
  });
}

function codes(arbre: ArbreMetre, parent = RACINE): string[] {
  return enfantsDe(arbre, parent).map((id) => {
    const noeud = arbre.noeuds[id];
    return noeud?.type === "lot" ? noeud.code : "";
  });
}

function deplier(cle: CleModele, corps: CorpsEtat[] = []): ArbreMetre {
  return arbreDepuisModeleMetier(modeleMetier(cle, new Set(corps)), (c) => c, compteurIds("n"));
}

describe("trade templates", () => {
  it("batiment numbers its installation 0, lots 1 to 15 and 2.1 to 2.6 under lot 2", () => {
    const arbre = deplier("batiment");
    expect(codes(arbre)).toEqual(["0", ...Array.from({ length: 15 }, (_, i) => String(i + 1))]);
    const lot2 = enfantsDe(arbre, RACINE)[2] ?? "";
    expect(plan(arbre, lot2)).toEqual([
      "2.1 fondations",
      "2.2 elevations",
      "2.3 planchers",
      "2.4 escaliers",
      "2.5 maconnerie",
      "2.6 enduits",
    ]);
    expect(plan(arbre)[0]).toBe("0 installationGeneralites *");
  });

  it.each([
    ["route", ["000", "100", "200", "300", "400", "500", "600", "700", "800"]],
    [
      "ouvrageArt",
      [
        "A",
        "B",
        "C",
        "D",
        "E1",
        "E2",
        "E3",
        "E4",
        "E5",
        "E6",
        "E7",
        "E8",
        "F",
        "G",
        "H",
        "I",
        "J",
        "K",
      ],
    ],
    ["hydroAgricole", ["100", "200", "300", "400", "500", "600", "700"]],
    ["vide", ["0"]],
    ["rehabilitation", Array.from({ length: 17 }, (_, i) => String(i))],
  ] as const)("%s numbers its lots", (cle, attendus) => {
    expect(codes(deplier(cle))).toEqual(attendus);
  });

  it("techniques keeps the trades' fixed order whatever the tick order", () => {
    expect(plan(deplier("techniques", ["incendie", "plomberie"]))).toEqual([
      "0 installation *",
      "1 plomberie",
      "  1.1 alimentationEau",
      "  1.2 evacuations",
      "  1.3 appareilsSanitaires",
      "  1.4 eauChaude",
      "2 incendie",
      "  2.1 detection",
      "  2.2 extinction",
      "  2.3 desenfumage",
    ]);
  });
});

describe("company templates", () => {
  const chantier = construire([
    lot("l0", { code: "0", designation: "Installation", installation: true }),
    lot("l1", { code: "1", designation: "Gros œuvre" }, [
      lot("s1", { code: "1.1", designation: "Fondations" }, [
        poste("p1", { code: "1.1.1", designation: "Fouilles", unite: "m³", quantiteSaisie: "12" }, [
          ligne("g1", { longueur: "3" }),
        ]),
      ]),
      poste("p2", { code: "1.2", designation: "Chaînages", unite: "ml" }),
    ]),
  ]);
  const source = { id: "m1", nom: "  Lycée type  ", creeLe: "2026-12-16T10:00:00.000Z" };

  it("with items, recreates lots and items without quantities or lines, under new ids", () => {
    const modele = modeleDepuisMetre(chantier, { ...source, avecPostes: true });
    expect(modele.nom).toBe("Lycée type");
    expect(comptesModele(modele)).toEqual({ lots: 3, postes: 2 });
    const recree = arbreDepuisModeleEntreprise(modele, compteurIds("x"));
    expect(plan(recree)).toEqual([
      "0 Installation *",
      "1 Gros œuvre",
      "  1.1 Fondations",
      "    1.1.1 Fouilles [m³]",
      "  1.2 Chaînages [ml]",
    ]);
    const poste = Object.values(recree.noeuds).find((n) => n.type === "poste");
    expect(poste).toMatchObject({ quantiteSaisie: "" });
    expect(Object.keys(recree.noeuds).some((id) => id in chantier.noeuds)).toBe(false);
    expect(Object.values(recree.noeuds).some((n) => n.type === "ligne")).toBe(false);
  });

  it("without items, recreates only the lots", () => {
    const modele = modeleDepuisMetre(chantier, { ...source, avecPostes: false });
    expect(comptesModele(modele)).toEqual({ lots: 3, postes: 0 });
    expect(plan(arbreDepuisModeleEntreprise(modele, compteurIds("x")))).toEqual([
      "0 Installation *",
      "1 Gros œuvre",
      "  1.1 Fondations",
    ]);
  });

  it("refuses a template that puts a node under an item", () => {
    const modele = {
      ...source,
      racines: [
        {
          type: "poste",
          code: "1",
          designation: "Poste",
          unite: "u",
          enfants: [{ type: "lot", code: "2", designation: "Lot", enfants: [] }],
        },
      ],
    } as unknown as Parameters<typeof arbreDepuisModeleEntreprise>[0];
    expect(() => arbreDepuisModeleEntreprise(modele, compteurIds("x"))).toThrow();
  });
});
