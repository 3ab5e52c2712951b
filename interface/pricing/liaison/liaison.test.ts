import { describe, expect, it } from "vitest";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../../enregistrements/metre";
import { PRIX_PROJET_VIDE, type PrixPoste, type PrixProjet } from "../../enregistrements/prix";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { lierOuvrages, postesAChiffrer } from "./liaison";

const poste = (champs: Partial<PrixPoste>): PrixPoste => ({
  source: "ouvrage",
  ouvrageId: null,
  composition: null,
  empreinteOrigine: null,
  debourse: "",
  benefice: "",
  ...champs,
});

const avecPostes = (postes: Record<string, PrixPoste>): PrixProjet => ({
  ...PRIX_PROJET_VIDE,
  postes,
});

/** Lot 1 holding items a, b and lot 1.1 with c, d; then lot 2 with e, f, g. */
function arbre(): ArbreMetre {
  let resultat = inserer(ARBRE_VIDE, nouveauLot("l1", RACINE, "1"), 0);
  resultat = inserer(resultat, nouveauLot("l2", RACINE, "2"), 1);
  resultat = inserer(resultat, nouveauPoste("a", "l1"), 0);
  resultat = inserer(resultat, nouveauPoste("b", "l1"), 1);
  resultat = inserer(resultat, nouveauLot("l11", "l1", "1.1"), 2);
  resultat = inserer(resultat, nouveauPoste("c", "l11"), 0);
  resultat = inserer(resultat, nouveauPoste("d", "l11"), 1);
  for (const [i, id] of ["e", "f", "g"].entries()) {
    resultat = inserer(resultat, nouveauPoste(id, "l2"), i);
  }
  return resultat;
}

describe("items to be priced", () => {
  it("are, in tree order, those without an assembly or own composition, or without a cost", () => {
    const prix = avecPostes({
      b: poste({ ouvrageId: "o1" }),
      c: poste({ composition: [] }),
      d: poste({ source: "direct", debourse: " " }),
      e: poste({ source: "sous_traitance", debourse: "1200" }),
      f: poste({ source: "sous_traitance", debourse: "" }),
      g: poste({ ouvrageId: "supprime", source: "direct", debourse: "" }),
    });
    expect(postesAChiffrer(arbre(), prix).map((p) => p.id)).toEqual(["a", "d", "f", "g"]);
  });
});

describe("lierOuvrages", () => {
  it("makes each item follow its assembly, dropping its own copy and file origin", () => {
    const prix = avecPostes({
      b: poste({
        source: "direct",
        debourse: "15",
        benefice: "8",
        composition: [],
        empreinteOrigine: "[]",
        origine: { fichier: "dqe.xlsx", le: "2026-01-01", prix: "20", type: "vente" },
      }),
    });
    const lie = lierOuvrages(prix, [
      { posteId: "a", ouvrageId: "o1" },
      { posteId: "b", ouvrageId: "o2" },
    ]);
    expect(lie.postes).toEqual({
      a: poste({ ouvrageId: "o1" }),
      b: poste({ ouvrageId: "o2", debourse: "15", benefice: "8" }),
    });
    expect(prix.postes.b?.origine).toBeDefined();
  });

  it("gives back the same record when every item already follows that assembly", () => {
    const prix = avecPostes({ a: poste({ ouvrageId: "o1", benefice: "5" }) });
    expect(lierOuvrages(prix, [{ posteId: "a", ouvrageId: "o1" }])).toBe(prix);
    expect(lierOuvrages(prix, [])).toBe(prix);
    expect(lierOuvrages(prix, [{ posteId: "a", ouvrageId: "o2" }])).not.toBe(prix);
  });
});
