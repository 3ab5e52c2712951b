import { describe, expect, it } from "vitest";
import { PRIX_PROJET_VIDE, type PrixPoste, type PrixProjet } from "../enregistrements/prix";
import type { LigneComposition, Ouvrage } from "../enregistrements/ressources";
import { lignesAvec, lignesModifiees, lignesSans, ligneVide } from "../resources/ouvrages";
import {
  comparerCompositions,
  compositionEffective,
  empreinteComposition,
  etatLien,
  garderMaVersion,
  modifierComposition,
  nouvelleVersionDisponible,
  posteDe,
  revenirBibliotheque,
} from "./composition";

const ligne = (id: string, ressourceId: string | null, quantite: string, perte = "") => ({
  id,
  ressourceId,
  quantite,
  perte,
});
const LIGNES_BETON: readonly LigneComposition[] = [
  ligne("l1", "ciment", "350", "5"),
  ligne("l2", "sable", "0.4"),
  ligne("l3", "macon", "2"),
];
const beton: Ouvrage = {
  id: "beton",
  code: "OUV-001",
  designation: "Béton",
  unite: "m3",
  lignes: LIGNES_BETON,
};
const ouvrages = { beton };

const poste = (champs: Partial<PrixPoste>): PrixPoste => ({
  ...posteDe(PRIX_PROJET_VIDE, "p"),
  ...champs,
});
const projet = (champs: Partial<PrixPoste>): PrixProjet => ({
  ...PRIX_PROJET_VIDE,
  postes: { p: poste(champs) },
});
const lie = projet({ ouvrageId: "beton" });

describe("link state and effective composition", () => {
  const copie = [ligne("x", "ciment", "1")];
  it.each([
    ["no assembly", {}, "sans_ouvrage", []],
    ["linked", { ouvrageId: "beton" }, "lie", LIGNES_BETON],
    ["deleted assembly", { ouvrageId: "parti" }, "ouvrage_supprime", []],
    ["own copy", { ouvrageId: "beton", composition: copie }, "modifie", copie],
    [
      "own copy of a deleted assembly",
      { ouvrageId: "parti", composition: copie },
      "modifie",
      copie,
    ],
  ] as const)("%s", (_cas, champs, etat, lignes) => {
    expect(etatLien(poste(champs), ouvrages)).toBe(etat);
    expect(compositionEffective(poste(champs), ouvrages)).toEqual(lignes);
  });
});

it("fingerprints resources, quantities and waste in order, without spaces or ids", () => {
  expect(empreinteComposition([ligne("a", "ciment", "2", "5"), ligne("b", null, "")])).toBe(
    '[["ciment","2","5"],[null,"",""]]',
  );
  expect(empreinteComposition([{ ...ligne("autre", "ciment", "2", "5"), equipe: true }])).toBe(
    empreinteComposition([ligne("a", "ciment", "2", "5")]),
  );
});

describe("editing the composition", () => {
  const quantiteSable = (lignes: readonly LigneComposition[]) =>
    lignesModifiees(lignes, "l2", { quantite: "0.5" });

  it("copies a linked item's lines on the first edit, the library untouched", () => {
    const apres = modifierComposition(lie, "p", ouvrages, quantiteSable);
    const copie = posteDe(apres, "p");
    expect(etatLien(copie, ouvrages)).toBe("modifie");
    expect(copie.composition).toEqual([
      LIGNES_BETON[0],
      { ...LIGNES_BETON[1], quantite: "0.5" },
      LIGNES_BETON[2],
    ]);
    expect(copie.empreinteOrigine).toBe(empreinteComposition(LIGNES_BETON));
    expect(beton.lignes).toBe(LIGNES_BETON);
    expect(LIGNES_BETON[1]?.quantite).toBe("0.4");
  });

  it("edits the copy afterwards, keeping the fingerprint of the first copy", () => {
    const copie = modifierComposition(lie, "p", ouvrages, quantiteSable);
    const apres = modifierComposition(copie, "p", { beton: { ...beton, lignes: [] } }, (l) =>
      lignesAvec(l, ligneVide("l4")),
    );
    expect(posteDe(apres, "p").composition?.map((l) => l.id)).toEqual(["l1", "l2", "l3", "l4"]);
    expect(posteDe(apres, "p").empreinteOrigine).toBe(posteDe(copie, "p").empreinteOrigine);
  });

  it.each([
    [
      "an edit that changes nothing",
      lie,
      (l: readonly LigneComposition[]) => lignesSans(l, "inconnue"),
    ],
    [
      "an item without assembly",
      projet({}),
      (l: readonly LigneComposition[]) => lignesAvec(l, ligneVide("n")),
    ],
    [
      "a deleted assembly without copy",
      projet({ ouvrageId: "parti" }),
      (l: readonly LigneComposition[]) => lignesAvec(l, ligneVide("n")),
    ],
  ])("gives the same record for %s", (_cas, prix, edition) => {
    expect(modifierComposition(prix, "p", ouvrages, edition)).toBe(prix);
  });
});

describe("a new version of the library's assembly", () => {
  const copie = modifierComposition(lie, "p", ouvrages, (l) =>
    lignesModifiees(l, "l3", { quantite: "3" }),
  );
  const changee = {
    beton: { ...beton, lignes: lignesModifiees(LIGNES_BETON, "l1", { perte: "8" }) },
  };

  it("is announced once the library's waste changes, and compares as a changed line", () => {
    expect(nouvelleVersionDisponible(posteDe(copie, "p"), ouvrages)).toBe(false);
    const mien = posteDe(copie, "p");
    expect(nouvelleVersionDisponible(mien, changee)).toBe(true);
    expect(comparerCompositions(mien.composition ?? [], changee.beton.lignes)).toEqual([
      { statut: "modifiee", avant: LIGNES_BETON[0], apres: { ...LIGNES_BETON[0], perte: "8" } },
      { statut: "modifiee", avant: { ...LIGNES_BETON[2], quantite: "3" }, apres: LIGNES_BETON[2] },
    ]);
  });

  it("keeping my version drops the notice and keeps my lines", () => {
    const garde = garderMaVersion(copie, "p", changee);
    expect(nouvelleVersionDisponible(posteDe(garde, "p"), changee)).toBe(false);
    expect(posteDe(garde, "p").composition).toBe(posteDe(copie, "p").composition);
    expect(garderMaVersion(garde, "p", changee)).toBe(garde);
  });

  it("taking the new version follows the library again", () => {
    const repris = revenirBibliotheque(copie, "p");
    expect(etatLien(posteDe(repris, "p"), changee)).toBe("lie");
    expect(compositionEffective(posteDe(repris, "p"), changee)).toBe(changee.beton.lignes);
    expect(posteDe(repris, "p").empreinteOrigine).toBeNull();
    expect(revenirBibliotheque(repris, "p")).toBe(repris);
  });

  it("is never announced without copy or without assembly", () => {
    expect(nouvelleVersionDisponible(posteDe(lie, "p"), changee)).toBe(false);
    expect(nouvelleVersionDisponible(posteDe(copie, "p"), {})).toBe(false);
    expect(garderMaVersion(copie, "p", {})).toBe(copie);
  });
});

describe("comparing my lines with the library's", () => {
  it("matches a resource listed twice first with first and second with second", () => {
    const bibliotheque = [
      ligne("a", "ciment", "1"),
      ligne("b", "ciment", "2"),
      ligne("c", "eau", "1"),
    ];
    const miennes = [ligne("x", "ciment", "1"), ligne("y", "ciment", "5"), ligne("z", "fer", "3")];
    expect(comparerCompositions(miennes, bibliotheque)).toEqual([
      { statut: "modifiee", avant: miennes[1], apres: bibliotheque[1] },
      { statut: "retiree", avant: miennes[2] },
      { statut: "ajoutee", apres: bibliotheque[2] },
    ]);
  });

  it("finds nothing between identical lines whatever their ids", () => {
    expect(
      comparerCompositions(
        LIGNES_BETON.map((l) => ({ ...l, id: `${l.id}-copie` })),
        LIGNES_BETON,
      ),
    ).toEqual([]);
  });
});
