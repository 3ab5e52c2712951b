import { describe, expect, it } from "vitest";
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";
import { bibliothequeParDefaut } from "./bibliothequeProjet";

const bibliotheque = (id: string, prix: number): Bibliotheque => ({
  id,
  nom: id,
  zone: "",
  devise: "XOF",
  periode: "2026",
  prix: Object.fromEntries(
    Array.from({ length: prix }, (_, i) => [`r${i}`, { valeur: "1", majLe: "" }]),
  ),
});

function etat(
  bibliotheques: Bibliotheque[],
  bibliothequeActive: string | null,
  ordreBibliotheques = bibliotheques.map((b) => b.id),
): EtatRessources {
  return {
    ressources: {},
    ordreRessources: [],
    bibliotheques: Object.fromEntries(bibliotheques.map((b) => [b.id, b])),
    ordreBibliotheques,
    ouvrages: {},
    ordreOuvrages: [],
    bibliothequeActive,
    affectations: {},
    surcharges: {},
  };
}

describe("the library a new project starts with", () => {
  it.each<[string, EtatRessources, string | null]>([
    [
      "the default one when it holds prices",
      etat([bibliotheque("a", 2), bibliotheque("b", 3)], "b"),
      "a",
    ],
    [
      "the stored order decides which is default",
      etat([bibliotheque("a", 2), bibliotheque("b", 3)], "a", ["b", "a"]),
      "b",
    ],
    [
      "the active one when the default holds none",
      etat([bibliotheque("a", 0), bibliotheque("b", 3)], "b"),
      "b",
    ],
    [
      "none when neither holds prices",
      etat([bibliotheque("a", 0), bibliotheque("b", 0)], "b"),
      null,
    ],
    ["none without libraries", etat([], null), null],
  ])("%s", (_cas, ressources, attendue) => {
    expect(bibliothequeParDefaut(ressources)).toBe(attendue);
  });
});
