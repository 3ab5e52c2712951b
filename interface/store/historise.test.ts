import { describe, expect, it } from "vitest";
import { creerStoreAffaires } from "../projects/affaires";
import { ARBRE_VIDE, type ArbreMetre } from "../enregistrements/metre";
import { creerStoreMetre } from "../takeoff/metre";
import { Stockage } from "./stockage";
import { valeursAffaire } from "../projects/exemples";

function monter() {
  let tic = 0;
  const stockage = new Stockage();
  const affaires = creerStoreAffaires({
    stockage,
    maintenant: () => new Date(Date.UTC(2026, 0, 1, 0, 0, tic++)).toISOString(),
    nouvelId: () => "a1",
  });
  const registre = affaires.getState();
  const metre = creerStoreMetre(stockage, registre);
  const id = registre.creer(valeursAffaire("Lycée"));
  return { stockage, affaires, metre, id };
}

/** A tree that differs from the previous one by its version number. */
const version = (n: number): ArbreMetre => ({ ...ARBRE_VIDE, enfants: { racine: [`n${n}`] } });

describe("recorded changes with undo and redo", () => {
  it("keeps the last 100 earlier trees after 150 changes", () => {
    const { metre, id } = monter();
    for (let n = 1; n <= 150; n += 1) metre.getState().appliquer(id, () => version(n));
    const historique = metre.getState().historiques[id];
    expect(historique?.passe).toHaveLength(100);
    expect(historique?.passe[0]).toEqual(version(50));
    expect(metre.getState().lire(id)).toEqual(version(150));
  });

  it("after undoing everything, one redo and a new change leave 2 undo steps and no redo", () => {
    const { metre, id } = monter();
    const etat = () => metre.getState();
    for (let n = 1; n <= 150; n += 1) etat().appliquer(id, () => version(n));
    while (etat().peutAnnuler(id)) etat().annuler(id);
    expect(etat().lire(id)).toEqual(version(50));
    etat().retablir(id);
    expect(etat().lire(id)).toEqual(version(51));
    etat().appliquer(id, () => version(999));
    expect(etat().historiques[id]).toEqual({ passe: [version(50), version(51)], futur: [] });
    expect(etat().peutRetablir(id)).toBe(false);
  });

  it("records nothing and touches nothing when the change returns its argument", () => {
    const { metre, affaires, id } = monter();
    const avant = affaires.getState().affaires[id]?.modifieLe;
    metre.getState().appliquer(id, (arbre) => arbre);
    expect(metre.getState().peutAnnuler(id)).toBe(false);
    expect(affaires.getState().affaires[id]?.modifieLe).toBe(avant);
    metre.getState().appliquer(id, () => version(1));
    expect(affaires.getState().affaires[id]?.modifieLe).not.toBe(avant);
  });

  it("refuses changes, undo and redo while the project is not a draft", () => {
    const { metre, affaires, id } = monter();
    const etat = () => metre.getState();
    etat().appliquer(id, () => version(1));
    etat().appliquer(id, () => version(2));
    etat().annuler(id);
    affaires.getState().changerStatut(id, "remise");
    const fige = { arbre: etat().lire(id), historique: etat().historiques[id] };
    etat().appliquer(id, () => version(3));
    etat().annuler(id);
    etat().retablir(id);
    expect({ arbre: etat().lire(id), historique: etat().historiques[id] }).toEqual(fige);
    affaires.getState().changerStatut(id, "brouillon");
    etat().retablir(id);
    expect(etat().lire(id)).toEqual(version(2));
  });

  it("accepts changes for a project the register does not hold", () => {
    const { metre } = monter();
    metre.getState().appliquer("ailleurs", () => version(1));
    expect(metre.getState().lire("ailleurs")).toEqual(version(1));
  });

  it("replacing the content from the service empties every history", () => {
    const { metre, id } = monter();
    metre.getState().appliquer(id, () => version(1));
    metre.getState().remplacer({ [id]: version(7) });
    metre.getState().annuler(id);
    expect(metre.getState().lire(id)).toEqual(version(7));
  });

  it("initialises a tree only for a project that has none, outside the history", () => {
    const { metre, id } = monter();
    metre.getState().initialiser(id, version(1));
    metre.getState().initialiser(id, version(2));
    expect(metre.getState().lire(id)).toEqual(version(1));
    expect(metre.getState().peutAnnuler(id)).toBe(false);
  });
});
