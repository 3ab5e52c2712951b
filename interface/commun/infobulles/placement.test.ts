import { expect, it } from "vitest";
import { placerInfobulle } from "./placement";

const taille = { largeur: 100, hauteur: 30 };

it.each([
  ["centred above", { top: 200, bottom: 220, left: 300, width: 40 }, { top: 164, left: 270 }],
  [
    "below when too close to the top",
    { top: 40, bottom: 60, left: 300, width: 40 },
    { top: 66, left: 270 },
  ],
  [
    "kept 8 px from the left edge",
    { top: 200, bottom: 220, left: 0, width: 20 },
    { top: 164, left: 8 },
  ],
  [
    "kept 8 px from the right edge",
    { top: 200, bottom: 220, left: 990, width: 10 },
    { top: 164, left: 892 },
  ],
])("%s", (_cas, cible, attendu) => {
  expect(placerInfobulle(cible, taille, 1000)).toEqual(attendu);
});
