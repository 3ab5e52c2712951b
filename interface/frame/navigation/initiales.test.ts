import { expect, it } from "vitest";
import { initiales } from "./initiales";

it.each([
  ["Awa Koné", "AK"],
  ["  jean-marc  da silva  costa ", "JD"],
  ["Élodie", "É"],
  ["", ""],
])("initiales(%j) = %j", (nom, attendu) => {
  expect(initiales(nom)).toBe(attendu);
});
