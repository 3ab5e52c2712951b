import { expect, it } from "vitest";
import { ecrireRaccourci } from "./raccourci";

it.each([
  [{ touche: "B", commande: true }, false, "Ctrl+B"],
  [{ touche: "Z", commande: true, maj: true }, false, "Ctrl+Maj+Z"],
  [{ touche: "Z", commande: true, maj: true }, true, "⇧⌘Z"],
  [{ touche: "B", commande: true }, true, "⌘B"],
  [{ touche: "Échap" }, true, "Échap"],
])("%j on Apple %s reads %s", (raccourci, apple, attendu) => {
  expect(ecrireRaccourci(raccourci, apple)).toBe(attendu);
});
