import { expect, it } from "vitest";
import { alertesMenu } from "./alertesMenu";

it.each([
  [{}, { metre: 0, prix: 0 }],
  [{ metre: 3 }, { metre: 3, prix: 0 }],
  [
    { prix: 2, bibliotheque: 5 },
    { metre: 0, prix: 7 },
  ],
  [
    { metre: 1, bibliotheque: 4 },
    { metre: 1, prix: 4 },
  ],
])("the menu counts %o as %o", (sections, attendu) => {
  expect(alertesMenu(sections)).toEqual(attendu);
});
