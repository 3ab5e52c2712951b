// The facade against the core's door: every function the facade declares is one the door lists
// and answers, so that a function renamed or removed in the core fails here rather than on a
// screen. The door answers a name it does not know with `fonction_inconnue`, whatever the input;
// an empty object is an input every function refuses or answers without harm.
import { beforeAll, describe, expect, it } from "vitest";
import { chargerNoyauNode } from "./chargement.node";
import { NOMS_FONCTIONS } from "./fonctions";
import type { Noyau } from "./liaison";

let noyau: Noyau;
beforeAll(async () => {
  ({ noyau } = await chargerNoyauNode());
});

const inconnue = (nom: string) => {
  const reponse = noyau.appeler(nom, {});
  return !reponse.ok && reponse.erreur.code === "fonction_inconnue";
};

describe("the core's door", () => {
  it("lists and answers every function the facade declares", () => {
    const liste = noyau.appeler<string[]>("listeFonctions", {});
    if (!liste.ok) throw new Error(liste.erreur.message);
    expect(NOMS_FONCTIONS.length).toBeGreaterThan(60);
    expect(NOMS_FONCTIONS.filter((nom) => !liste.resultat.includes(nom))).toEqual([]);
    expect(NOMS_FONCTIONS.filter(inconnue)).toEqual([]);
  });

  it("tells apart a name it does not know", () => {
    expect(inconnue("calculProjetRenomme")).toBe(true);
  });
});
