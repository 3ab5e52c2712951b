// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { commandeHistorique } from "./clavier";

function cible(html: string): EventTarget | null {
  document.body.innerHTML = html;
  return document.body.firstElementChild;
}

const touche = (key: string, options: { shift?: boolean; meta?: boolean; sur?: string } = {}) => ({
  key,
  ctrlKey: !options.meta,
  metaKey: options.meta ?? false,
  shiftKey: options.shift ?? false,
  altKey: false,
  target: cible(options.sur ?? "<div></div>"),
});

describe("keyboard undo and redo", () => {
  it.each([
    ["Ctrl+Z undoes", touche("z"), "annuler"],
    ["⌘Z undoes", touche("z", { meta: true }), "annuler"],
    ["Ctrl+Shift+Z redoes", touche("Z", { shift: true }), "retablir"],
    ["Ctrl+Y redoes", touche("y"), "retablir"],
    [
      "a tick box does not keep the key",
      touche("z", { sur: '<input type="checkbox">' }),
      "annuler",
    ],
    ["a price field keeps its own undo", touche("z", { sur: '<input type="text">' }), undefined],
    ["a text area keeps its own undo", touche("z", { sur: "<textarea></textarea>" }), undefined],
    ["a drop-down list keeps the key", touche("y", { sur: "<select></select>" }), undefined],
    ["Z alone is typing", { ...touche("z"), ctrlKey: false }, undefined],
    ["Ctrl+B is not history", touche("b"), undefined],
  ])("%s", (_cas, evenement, attendu) => {
    expect(commandeHistorique(evenement)).toBe(attendu);
  });
});
