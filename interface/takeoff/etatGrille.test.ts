import { beforeAll, describe, expect, it } from "vitest";
import { creerStoreAffaires } from "../projects/affaires";
import { creerStoreMetre } from "./metre";
import { Stockage } from "../store/stockage";
import { enfantsDe } from "./arbre";
import { RACINE, type ArbreMetre } from "../enregistrements/metre";
import type { CalculsMetre } from "./calculs";
import { creerEtatGrille } from "./etatGrille";
import { compteurIds, construire, ligne, lot, poste } from "./exemples";
import { calculsNode } from "./noyau.essai";
import { valeursAffaire } from "../projects/exemples";

let calculs: CalculsMetre;
beforeAll(async () => {
  calculs = await calculsNode();
});

/** A project with its take-off store and a grid on it, as the page wires them. */
function monter(depart?: ArbreMetre) {
  const stockage = new Stockage();
  const affaires = creerStoreAffaires({
    stockage,
    maintenant: () => new Date().toISOString(),
    nouvelId: () => "affaire",
  });
  const id = affaires.getState().creer(valeursAffaire("Dispensaire de Bouaké"));
  const metre = creerStoreMetre(stockage, affaires.getState());
  if (depart) metre.getState().initialiser(id, depart);
  const grille = creerEtatGrille({
    lireArbre: () => metre.getState().lire(id),
    abonnerArbre: (ecouteur) => metre.subscribe(ecouteur),
    appliquer: (change) => {
      metre.getState().appliquer(id, change);
    },
    annuler: () => {
      metre.getState().annuler(id);
    },
    retablir: () => {
      metre.getState().retablir(id);
    },
    modifiable: () => affaires.getState().estModifiable(id),
    peutAnnuler: () => metre.getState().peutAnnuler(id),
    peutRetablir: () => metre.getState().peutRetablir(id),
    calculs,
    genererId: compteurIds(),
  });
  grille.getState().attacher();
  const g = () => grille.getState();
  const arbre = () => metre.getState().lire(id);
  return { affaires, metre, grille, g, arbre, id };
}

const mesure = () =>
  construire([
    lot("l", { code: "100" }, [
      poste("dalle", { unite: "m²" }, [ligne("g1"), ligne("g2"), ligne("g3")]),
      poste("forfait", { unite: "ff", quantiteSaisie: "1" }),
    ]),
  ]);

describe("editing cells", () => {
  it("stores 12,5 as read by the core and moves down one row in the same column", () => {
    const { g, arbre } = monter(mesure());
    g().selectionner({ ligne: "g1", colonne: "longueur" });
    g().ouvrirEditeur("1");
    g().saisir("12,5");
    expect(g().validerEtDeplacer(1, 0)).toBe(true);
    expect(arbre().noeuds.g1).toMatchObject({ longueur: "12.5" });
    expect(g().selection).toEqual({ ligne: "g2", colonne: "longueur" });
    expect(g().editeur).toBeUndefined();
  });

  it("keeps an unreadable number open, marked invalid, and records nothing", () => {
    const { g, metre, id } = monter(mesure());
    g().selectionner({ ligne: "g1", colonne: "largeur" });
    g().ouvrirEditeur("1 000");
    expect(g().validerEtDeplacer(1, 0)).toBe(false);
    expect(g().editeur).toMatchObject({ ligne: "g1", texte: "1 000", invalide: true });
    expect(g().selection).toEqual({ ligne: "g1", colonne: "largeur" });
    expect(metre.getState().peutAnnuler(id)).toBe(false);
    g().saisir("1000");
    expect(g().editeur?.invalide).toBe(false);
    expect(g().validerEdition()).toBe(true);
    expect(metre.getState().lire(id).noeuds.g1).toMatchObject({ largeur: "1000" });
  });

  it.each([
    ["an item's quantity when it has lines", "dalle", "quantite"],
    ["a dimension the unit does not use", "g1", "hauteur"],
    ["a cell without field", "l", "unite"],
  ] as const)("does not open on %s", (_cas, ligne, colonne) => {
    const { g } = monter(mesure());
    g().selectionner({ ligne, colonne });
    g().ouvrirEditeur("7");
    expect(g().editeur).toBeUndefined();
  });

  it("normalises a unit, keeps an unknown one as typed, and marks a typed quantity", () => {
    const { g, arbre } = monter(mesure());
    g().selectionner({ ligne: "forfait", colonne: "unite" });
    g().ouvrirEditeur("M2");
    g().validerEdition();
    expect(arbre().noeuds.forfait).toMatchObject({ unite: "m²" });
    g().ouvrirEditeur(" palette ");
    g().validerEdition();
    expect(arbre().noeuds.forfait).toMatchObject({ unite: "palette" });
    g().selectionner({ ligne: "forfait", colonne: "quantite" });
    g().ouvrirEditeur("3,25");
    g().validerEdition();
    expect(arbre().noeuds.forfait).toMatchObject({ quantiteSaisie: "3.25", origine: "saisie" });
  });

  it("records nothing when the committed value equals the stored one", () => {
    const { g, metre, id } = monter(mesure());
    g().selectionner({ ligne: "forfait", colonne: "quantite" });
    g().ouvrirEditeur("1,0");
    g().validerEdition();
    g().viderCellule();
    g().viderCellule();
    expect(metre.getState().historiques[id]?.passe).toHaveLength(1);
    expect(metre.getState().lire(id).noeuds.forfait).toMatchObject({ quantiteSaisie: "" });
  });
});

describe("pasting", () => {
  it("applies a block as one recorded change that one undo removes", () => {
    const { g, arbre, metre, id } = monter(mesure());
    const avant = arbre();
    g().selectionner({ ligne: "g1", colonne: "nombre" });
    g().coller("2\t3\t4\t9\n5\t6\t7\n");
    expect(arbre().noeuds.g1).toMatchObject({ nombre: "2", longueur: "3", largeur: "4" });
    expect(arbre().noeuds.g2).toMatchObject({ nombre: "5", longueur: "6", largeur: "7" });
    // the two heights are hatched for m²
    expect(g().ignores).toBe(1);
    expect(metre.getState().historiques[id]?.passe).toEqual([avant]);
    g().executer("annuler");
    expect(arbre()).toBe(avant);
  });
});

describe("rows, collapsing and vanished rows", () => {
  it("moves the selection to a lot collapsed over it and reopens a hidden new row", () => {
    const { g } = monter(mesure());
    g().selectionner({ ligne: "g2", colonne: "formule" });
    g().basculerRepli("l");
    expect(g().selection).toEqual({ ligne: "l", colonne: "designation" });
    expect(
      g()
        .lignes()
        .map((l) => l.id),
    ).toEqual(["l"]);
    g().selectionner({ ligne: "g3", colonne: "nombre" });
    expect(g().replies.size).toBe(0);
  });

  it("does not collapse over an editor whose number does not read", () => {
    const { g } = monter(mesure());
    g().selectionner({ ligne: "g2", colonne: "nombre" });
    g().ouvrirEditeur("x");
    g().basculerRepli("dalle");
    expect(g().replies.has("dalle")).toBe(false);
    expect(g().editeur?.invalide).toBe(true);
  });

  it("drops a selection and an editor whose row an undo or a replacement removed", () => {
    const { g, metre } = monter(mesure());
    g().selectionner({ ligne: "g3", colonne: "designation" });
    g().executer("ligne");
    const nouvelle = g().selection?.ligne ?? "";
    expect(nouvelle).not.toBe("g3");
    g().ouvrirEditeur("Niveau 1");
    g().executer("annuler");
    expect(g().selection).toBeUndefined();
    expect(g().editeur).toBeUndefined();
    g().selectionner({ ligne: "g1", colonne: "designation" });
    g().ouvrirEditeur("Axe B");
    metre.getState().remplacer({});
    expect(g().selection).toBeUndefined();
    expect(g().editeur).toBeUndefined();
    expect(g().raison("supprimer")).toBe("selection");
  });
});

describe("toolbar actions", () => {
  it("builds a take-off from an empty tree, selecting each new node", () => {
    const { g, arbre } = monter();
    g().executer("lot");
    const idLot = g().selection?.ligne ?? "";
    g().executer("poste");
    const idPoste = g().selection?.ligne ?? "";
    g().executer("ligne");
    g().executer("deduction");
    expect(enfantsDe(arbre(), RACINE)).toEqual([idLot]);
    expect(enfantsDe(arbre(), idLot)).toEqual([idPoste]);
    expect(arbre().noeuds[idPoste]).toMatchObject({ code: "1.1" });
    const lignes = enfantsDe(arbre(), idPoste).map((l) => arbre().noeuds[l]);
    expect(lignes.map((l) => l?.type === "ligne" && l.deduction)).toEqual([false, true]);
    expect(g().selection).toEqual({ ligne: lignes[1]?.id, colonne: "designation" });
  });

  it("asks to confirm the deletion of a lot with content and gives its counts", () => {
    const sousLots = [lot("s1", {}, [poste("p1", {}, [ligne("a1"), ligne("a2")])]), lot("s2")];
    const postes = ["p2", "p3", "p4", "p5"].map((p) =>
      poste(p, {}, [ligne(`${p}a`), ligne(`${p}b`), ligne(`${p}c`)]),
    );
    const { g, arbre } = monter(
      construire([lot("l", {}, [...sousLots, ...postes]), poste("vide")]),
    );
    g().selectionner({ ligne: "l", colonne: "code" });
    expect(g().contenuASupprimer()?.contenu).toEqual({ sousLots: 2, postes: 5, lignes: 14 });
    g().selectionner({ ligne: "vide", colonne: "code" });
    expect(g().contenuASupprimer()).toBeUndefined();
    g().selectionner({ ligne: "l", colonne: "code" });
    g().supprimerSelection();
    expect(Object.keys(arbre().noeuds)).toEqual(["vide"]);
    expect(g().selection).toBeUndefined();
  });

  it("keeps the last 100 of 101 changes undoable", () => {
    const { g, arbre, metre, id } = monter(mesure());
    g().selectionner({ ligne: "g1", colonne: "nombre" });
    const versions = [arbre()];
    for (let n = 1; n <= 101; n += 1) {
      g().ouvrirEditeur(String(n));
      g().validerEdition();
      versions.push(arbre());
    }
    let annulations = 0;
    while (metre.getState().peutAnnuler(id)) {
      g().executer("annuler");
      annulations += 1;
    }
    expect(annulations).toBe(100);
    expect(arbre()).toBe(versions[1]);
    expect(arbre().noeuds.g1).toMatchObject({ nombre: "1" });
    g().executer("retablir");
    g().executer("lot");
    expect(g().raison("retablir")).toBe("rienARetablir");
  });

  it("changes nothing once the tender is submitted", () => {
    const { g, arbre, affaires, id } = monter(mesure());
    affaires.getState().changerStatut(id, "remise");
    const avant = arbre();
    g().selectionner({ ligne: "g1", colonne: "longueur" });
    g().ouvrirEditeur("4");
    g().coller("4\t5");
    g().viderCellule();
    g().executer("lot");
    expect(g().editeur).toBeUndefined();
    expect(arbre()).toBe(avant);
    expect(g().raison("details")).toBeUndefined();
    expect(g().raison("poste")).toBe("verrouille");
  });
});
