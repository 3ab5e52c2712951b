import { describe, expect, it } from "vitest";
import { deplacer, inserer, modifierNoeuds, nouvelleLigne, supprimer } from "../takeoff/arbre";
import { type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import { compteurIds, metreGenere } from "../takeoff/exemples";
import {
  empreinte,
  empreinteDuTexte,
  EMPREINTE_NULLE,
  morceauxCanoniques,
  texteCanonique,
} from "./empreinte";

/** The canonical text written out in full every time, as it was before texts were remembered. */
function texteEntier(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return "null";
  if (typeof valeur !== "object") return JSON.stringify(valeur);
  if (Array.isArray(valeur)) return `[${valeur.map((element) => texteEntier(element)).join(",")}]`;
  const objet = valeur as Record<string, unknown>;
  const champs = Object.keys(objet)
    .filter((cle) => objet[cle] !== undefined)
    .sort()
    .map((cle) => `${JSON.stringify(cle)}:${texteEntier(objet[cle])}`);
  return `{${champs.join(",")}}`;
}

/** Park–Miller: the same run of edits every time, so a failure can be replayed. */
function hasard(graine: number) {
  let etat = graine;
  const suivant = () => (etat = (etat * 48271) % 2147483647) / 2147483647;
  return <T>(choix: readonly T[]): T => choix[Math.floor(suivant() * choix.length)] as T;
}

describe("fingerprints", () => {
  it.each([
    [
      "sorted keys at every depth",
      { b: 1, a: { d: [2, "x"], c: null } },
      '{"a":{"c":null,"d":[2,"x"]},"b":1}',
    ],
    ["undefined fields left out", { a: undefined, b: "1" }, '{"b":"1"}'],
    ["absent content", undefined, "null"],
    ["text escaped as JSON", 'a"é', '"a\\"é"'],
  ])("canonical text: %s", (_titre, contenu, attendu) => {
    expect(texteCanonique(contenu)).toBe(attendu);
    expect(empreinte(contenu)).toBe(empreinteDuTexte(attendu));
  });

  it("is the SHA-256 digest of the canonical text in hexadecimal", () => {
    expect(empreinteDuTexte("null")).toBe(
      "74234e98afe7498fb5daf1f36ac2d78acc339464f950703b8c019892f982b90b",
    );
    expect(EMPREINTE_NULLE).toBe(empreinte(undefined));
  });

  it("gives one fingerprint for equal contents written in another order, another for others", () => {
    expect(empreinte({ x: 1, y: [{ q: 1, p: 2 }] })).toBe(empreinte({ y: [{ p: 2, q: 1 }], x: 1 }));
    expect(empreinte({ x: 1, y: [{ q: 1, p: 2 }] })).not.toBe(empreinte({ x: 1, y: [{ q: 1 }] }));
  });
});

describe("fingerprints of large contents after edits", () => {
  it("stay those of the text written in full, in one piece or in pieces, over random edits, undos and two projects", () => {
    const choisir = hasard(20261216);
    const nouvelId = compteurIds("x");
    const lignes = (arbre: ArbreMetre) =>
      Object.values(arbre.noeuds).filter((noeud) => noeud.type === "ligne");
    const ajouter = (arbre: ArbreMetre) => {
      const poste = choisir(Object.values(arbre.noeuds).filter((n) => n.type === "poste"));
      // a field left undefined is no field at all
      const ligne = { ...nouvelleLigne(nouvelId(), poste.id), formule: undefined };
      return inserer(arbre, ligne as unknown as NoeudMetre, 0);
    };
    const modifications: ((arbre: ArbreMetre) => ArbreMetre)[] = [
      (arbre) =>
        modifierNoeuds(arbre, [
          { id: choisir(lignes(arbre)).id, champs: { longueur: choisir(["", "2", "7,5", 'é"x']) } },
        ]),
      (arbre) =>
        modifierNoeuds(arbre, [
          { id: choisir(lignes(arbre)).id, champs: { formule: choisir(["", "2*3"]) } },
        ]),
      ajouter,
      (arbre) => supprimer(arbre, choisir(lignes(arbre)).id),
      // as many nodes as before, but not the same ones
      (arbre) => ajouter(supprimer(arbre, choisir(lignes(arbre)).id)),
      (arbre) => deplacer(arbre, choisir(lignes(arbre)).id, choisir([1, -1] as const)),
    ];
    const projets = [[metreGenere(4, 10, 30)], [metreGenere(4, 10, 30)]];
    for (let pas = 0; pas < 150; pas += 1) {
      const versions = choisir(projets);
      const courante = versions.at(-1) ?? metreGenere(1, 1, 1);
      const suivante = pas % 7 === 6 ? choisir(versions) : choisir(modifications)(courante);
      versions.push(suivante);
      const attendu = texteEntier(suivante);
      // the pieces first: the whole text, once written, is remembered
      expect(morceauxCanoniques(suivante).join("")).toBe(attendu);
      expect(texteCanonique(suivante)).toBe(attendu);
      expect(empreinte(suivante)).toBe(empreinteDuTexte(attendu));
    }
  });
});
