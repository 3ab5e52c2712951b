import { describe, expect, it } from "vitest";
import { inserer, modifierNoeuds, nouvelleLigne, supprimer } from "../takeoff/arbre";
import { type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import { compteurIds, metreGenere } from "../takeoff/exemples";
import { corpsEcriture } from "./corpsEcriture";

/** What the body was before: the content written in full by `JSON.stringify`, read back. */
const lu = (version: number, contenu: unknown): unknown =>
  JSON.parse(JSON.stringify({ version, contenu: contenu ?? null }));

describe("the body of a document's write", () => {
  it("reads as the body written in full, over successive edits of a large take-off", () => {
    const nouvelId = compteurIds("c");
    // 600 lines: the node map is written by slices, which edits reuse
    let arbre: ArbreMetre = metreGenere(2, 10, 30);
    const lignes = () => Object.values(arbre.noeuds).filter((noeud) => noeud.type === "ligne");
    const postes = () => Object.values(arbre.noeuds).filter((noeud) => noeud.type === "poste");
    const modifications: ((pas: number) => ArbreMetre)[] = [
      (pas) =>
        modifierNoeuds(arbre, [
          {
            id: lignes()[(pas * 37) % lignes().length]?.id ?? "",
            champs: { longueur: `${pas},5` },
          },
        ]),
      (pas) => {
        const poste = postes()[pas % postes().length];
        if (!poste) return arbre;
        // a field left undefined is no field at all
        const ligne = { ...nouvelleLigne(nouvelId(), poste.id), formule: undefined };
        return inserer(arbre, ligne as unknown as NoeudMetre, 0);
      },
      (pas) => supprimer(arbre, lignes()[(pas * 53) % lignes().length]?.id ?? ""),
      (pas) =>
        modifierNoeuds(arbre, [
          { id: lignes()[(pas * 11) % lignes().length]?.id ?? "", champs: { designation: 'é"\n' } },
        ]),
    ];
    for (let pas = 0; pas < 12; pas += 1) {
      arbre = modifications[pas % modifications.length]?.(pas) ?? arbre;
      expect(JSON.parse(corpsEcriture(pas, arbre).texte)).toEqual(lu(pas, arbre));
    }
  });

  it("writes an absent content as null", () => {
    expect(JSON.parse(corpsEcriture(3, undefined).texte)).toEqual({ version: 3, contenu: null });
    expect(JSON.parse(corpsEcriture(0, null).texte)).toEqual({ version: 0, contenu: null });
  });
});
