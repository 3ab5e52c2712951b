// The figures computed item by item, as a long run of edits leaves them, against the core's
// calculation of each whole tree.
import { beforeAll, expect, it, vi } from "vitest";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { dupliquer, inserer, modifierNoeuds, nouvelleLigne, supprimer } from "./arbre";
import { type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import type { CalculsMetre } from "./calculs";
import type { CodeVerification } from "../valeurs/metre";
import { compteurIds, metreGenere } from "./exemples";
import { calculsDepuisNoyau } from "./noyauMetre";

let fonctions: FonctionsNoyau;
let calculs: CalculsMetre;
beforeAll(async () => {
  ({ fonctions } = await chargerNoyauNode());
  calculs = calculsDepuisNoyau(fonctions);
});

/** Park–Miller: the same run of edits every time, so a failure can be replayed. */
function hasard(graine: number) {
  let etat = graine;
  const suivant = () => (etat = (etat * 48271) % 2147483647) / 2147483647;
  return <T>(choix: readonly T[]): T => choix[Math.floor(suivant() * choix.length)] as T;
}

const VALEURS = ["", "2", "3,5", "-1", "0", "abc", "1e3"];
const FORMULES = ["", "", "2*(3,5+4)", "4/0", "2+"];
const UNITES = ["m²", "m", "m³", "u", "", "pièce", "M2"];

function ids(arbre: ArbreMetre, type: NoeudMetre["type"]): string[] {
  return Object.values(arbre.noeuds)
    .filter((noeud) => noeud.type === type)
    .map((noeud) => noeud.id);
}

function comparerAuCalculEntier(arbre: ArbreMetre) {
  const reponse = fonctions.calculMetre(arbre);
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  const entier = reponse.resultat;
  const resultats = calculs.resultats(arbre);
  for (const id of ids(arbre, "ligne")) expect(resultats.ligne(id)).toEqual(entier.lignes[id]);
  const verifications = new Map<string, CodeVerification[]>();
  for (const { code, posteId } of entier.pointsAVerifier) {
    verifications.set(posteId, [...(verifications.get(posteId) ?? []), code]);
  }
  for (const id of ids(arbre, "poste")) {
    expect(resultats.poste(id)).toEqual(entier.postes[id]);
    expect(resultats.verifications(id)).toEqual(verifications.get(id) ?? []);
  }
  expect(resultats.unitesRecentes()).toEqual(entier.unitesRecentes);
}

it("gives after any run of edits what a whole-tree calculation gives", () => {
  const choisir = hasard(20261216);
  const nouvelId = compteurIds("n");
  const versions: ArbreMetre[] = [metreGenere(2, 3, 4)];
  const modifications: ((arbre: ArbreMetre) => ArbreMetre)[] = [
    (arbre) => {
      const champ = choisir(["nombre", "longueur", "largeur", "hauteur"] as const);
      return modifierNoeuds(arbre, [
        { id: choisir(ids(arbre, "ligne")), champs: { [champ]: choisir(VALEURS) } },
      ]);
    },
    (arbre) =>
      modifierNoeuds(arbre, [
        { id: choisir(ids(arbre, "ligne")), champs: { formule: choisir(FORMULES) } },
      ]),
    (arbre) =>
      modifierNoeuds(arbre, [
        { id: choisir(ids(arbre, "ligne")), champs: { deduction: choisir([true, false]) } },
      ]),
    (arbre) =>
      modifierNoeuds(arbre, [
        { id: choisir(ids(arbre, "poste")), champs: { unite: choisir(UNITES) } },
      ]),
    (arbre) =>
      modifierNoeuds(arbre, [
        {
          id: choisir(ids(arbre, "poste")),
          champs: { quantiteSaisie: choisir(VALEURS), origine: choisir(["saisie", "importee"]) },
        },
      ]),
    (arbre) => inserer(arbre, nouvelleLigne(nouvelId(), choisir(ids(arbre, "poste"))), 0),
    (arbre) => supprimer(arbre, choisir(ids(arbre, "ligne"))),
    (arbre) => dupliquer(arbre, choisir(ids(arbre, "poste")), nouvelId)?.arbre ?? arbre,
    // undo: an earlier tree comes back
    () => choisir(versions),
  ];
  for (let etape = 0; etape < 150; etape += 1) {
    const arbre = choisir(modifications)(versions.at(-1) as ArbreMetre);
    versions.push(arbre);
    comparerAuCalculEntier(arbre);
  }
});

it("recomputes only the item an edit touched, and only when a row asks", () => {
  const arbre = metreGenere(2, 3, 4);
  const resultats = calculs.resultats(arbre);
  for (const id of ids(arbre, "poste")) resultats.poste(id);
  const appels = vi.spyOn(fonctions, "quantitesPoste");
  const edite = modifierNoeuds(arbre, [{ id: "l2p3g1", champs: { longueur: "10" } }]);
  const apres = calculs.resultats(edite);
  expect(appels).not.toHaveBeenCalled();
  for (const id of ids(edite, "poste")) apres.poste(id);
  for (const id of ids(edite, "ligne")) apres.ligne(id);
  expect(appels).toHaveBeenCalledTimes(1);
  expect(appels.mock.calls[0]?.[0].id).toBe("l2p3");
  expect(apres.poste("l1p1")).toBe(resultats.poste("l1p1"));
  // the item's other lines keep their figures' objects, so that their rows are not drawn again
  expect(apres.ligne("l2p3g2")).toBe(resultats.ligne("l2p3g2"));
  expect(apres.ligne("l2p3g1")).not.toEqual(resultats.ligne("l2p3g1"));
  expect(calculs.resultats(edite)).toBe(apres);
});
