import { expect, it } from "vitest";
import type { CoutReel } from "../enregistrements/couts";
import { Stockage } from "../store/stockage";
import { creerStoreCouts } from "./couts";

const cout = (id: string, montant: string): CoutReel => ({
  date: "2026-12-01",
  libelle: "Ciment",
  reference: "",
  montant,
  categorie: "materiau",
  lotId: "racine",
  id,
});

it("adds a block in one change, changes and deletes, touching the project only when it changes", () => {
  const touches: string[] = [];
  const couts = creerStoreCouts(new Stockage(), {
    estModifiable: () => false,
    toucher: (id) => touches.push(id),
  });
  const { ajouter, modifier, supprimer, lire } = couts.getState();
  ajouter("a", [cout("c1", "10"), cout("c2", "20")]);
  ajouter("a", []);
  modifier("a", cout("c2", "20"));
  modifier("a", cout("absent", "5"));
  supprimer("a", "absent");
  expect(touches).toEqual(["a"]);
  modifier("a", cout("c2", "25"));
  supprimer("a", "c1");
  expect(lire("a")).toEqual([cout("c2", "25")]);
  expect(lire("b")).toEqual([]);
  expect(touches).toEqual(["a", "a", "a"]);
});
