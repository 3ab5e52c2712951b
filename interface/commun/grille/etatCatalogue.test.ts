import { describe, expect, it } from "vitest";
import type { ColonneCatalogue, LecteursGrille } from "./colonnes";
import { creerEtatCatalogue } from "./etatCatalogue";

interface Ligne {
  readonly id: string;
  nom: string;
  prix: string;
  ressource: string;
}

const lecteurs: LecteursGrille = {
  lireNombre: (texte) => {
    const t = texte.trim().replace(",", ".");
    if (t === "") return "";
    return /^-?\d+(\.\d+)?$/u.test(t) ? t : undefined;
  },
  normaliserUnite: (texte) => ({ code: texte.trim(), connue: false }),
  sectionsUnites: () => [],
};

function grille(lectureSeule = false) {
  const lignes: Ligne[] = [
    { id: "a", nom: "Ciment", prix: "100", ressource: "" },
    { id: "b", nom: "Sable", prix: "", ressource: "r2" },
  ];
  const valides: string[] = [];
  const colonne = (
    id: "nom" | "prix" | "ressource",
    genre: ColonneCatalogue<Ligne>["genre"],
  ): ColonneCatalogue<Ligne> => ({
    id,
    titre: id,
    largeur: "1fr",
    genre,
    valeur: (l) => l[id],
    options: () => [
      { valeur: "r1", libelle: "Gravier concassé" },
      { valeur: "r2", libelle: "Gravillon" },
    ],
    modifiable: (l) => l.id !== "b" || id !== "nom",
    valider: (l, valeur) => {
      valides.push(`${l.id}.${id}=${valeur}`);
      l[id] = valeur;
    },
  });
  const colonnes = [
    colonne("nom", "texte"),
    colonne("prix", "nombre"),
    colonne("ressource", "recherche"),
  ];
  const store = creerEtatCatalogue();
  store.getState().definirContenu({
    lignes,
    colonnes: colonnes as unknown as ColonneCatalogue<{ readonly id: string }>[],
    lectureSeule,
    lecteurs,
  });
  return { g: () => store.getState(), valides };
}

describe("the catalogue grid's editing rules", () => {
  it("keeps an unreadable number open and invalid, commits once it reads, then moves down", () => {
    const { g, valides } = grille();
    g().selectionner({ ligne: "a", colonne: "prix" });
    g().ouvrirEditeur("12 x");
    expect(g().validerEtDeplacer(1, 0)).toBe(false);
    expect(g().editeur).toMatchObject({ texte: "12 x", invalide: true });
    g().saisir("12,5");
    expect(g().validerEtDeplacer(1, 0)).toBe(true);
    expect(valides).toEqual(["a.prix=12.5"]);
    expect(g().selection).toEqual({ ligne: "b", colonne: "prix" });
  });

  it("commits a search cell only to one of its options; an empty text cancels", () => {
    const { g, valides } = grille();
    g().selectionner({ ligne: "a", colonne: "ressource" });
    g().ouvrirEditeur();
    expect(g().editeur?.texte).toBe("");
    g().saisir("Grav");
    expect(g().validerEdition()).toBe(false);
    expect(g().editeur?.invalide).toBe(true);
    expect(g().validerEdition("r1")).toBe(true);
    g().ouvrirEditeur("gravillon");
    expect(g().validerEdition()).toBe(true);
    g().ouvrirEditeur("");
    expect(g().validerEdition()).toBe(true);
    expect(valides).toEqual(["a.ressource=r1", "a.ressource=r2"]);
  });

  it("empties text and number cells but not search cells, and records no equal value", () => {
    const { g, valides } = grille();
    g().selectionner({ ligne: "b", colonne: "ressource" });
    g().viderCellule();
    g().selectionner({ ligne: "a", colonne: "nom" });
    g().ouvrirEditeur("  Ciment ");
    g().validerEdition();
    g().selectionner({ ligne: "a", colonne: "prix" });
    g().viderCellule();
    expect(valides).toEqual(["a.prix="]);
  });

  it("opens no editor on a cell its rule locks, nor anywhere in a read-only grid", () => {
    const { g } = grille();
    g().selectionner({ ligne: "b", colonne: "nom" });
    g().ouvrirEditeur("x");
    expect(g().editeur).toBeUndefined();
    const lecture = grille(true);
    lecture.g().deplacerSelection(0, 1);
    expect(lecture.g().selection).toEqual({ ligne: "a", colonne: "prix" });
    lecture.g().ouvrirEditeur("5");
    lecture.g().viderCellule();
    expect(lecture.g().editeur).toBeUndefined();
    expect(lecture.valides).toEqual([]);
  });

  it("drops a selection whose row is no longer shown", () => {
    const { g } = grille();
    g().selectionner({ ligne: "b", colonne: "prix" });
    g().definirContenu({ lignes: [], colonnes: [], lectureSeule: false, lecteurs });
    expect(g().selection).toBeUndefined();
  });
});
