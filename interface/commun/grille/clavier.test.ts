import { describe, expect, it } from "vitest";
import { commandeEditeur, commandeGrille, type Touche } from "./clavier";

const touche = (key: string, modificateurs: Partial<Touche> = {}): Touche => ({
  key,
  shiftKey: false,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  ...modificateurs,
});

const deplacer = (lignes: number, colonnes: number) => ({ type: "deplacer", lignes, colonnes });

describe("the grid's keys", () => {
  it.each([
    ["ArrowUp", {}, false, deplacer(-1, 0)],
    ["ArrowDown", {}, false, deplacer(1, 0)],
    ["ArrowLeft", {}, false, deplacer(0, -1)],
    ["ArrowRight", {}, false, deplacer(0, 1)],
    ["ArrowLeft", {}, true, deplacer(0, 1)],
    ["ArrowRight", {}, true, deplacer(0, -1)],
    ["ArrowDown", {}, true, deplacer(1, 0)],
    ["Tab", {}, false, deplacer(0, 1)],
    ["Tab", { shiftKey: true }, false, deplacer(0, -1)],
    ["Tab", {}, true, deplacer(0, 1)],
    ["Escape", {}, false, { type: "deselectionner" }],
    ["Enter", {}, false, { type: "editer" }],
    ["F2", {}, false, { type: "editer" }],
    ["Delete", {}, false, { type: "vider" }],
    ["Backspace", {}, false, { type: "vider" }],
    ["z", { ctrlKey: true }, false, { type: "historique", sens: "annuler" }],
    ["z", { metaKey: true }, false, { type: "historique", sens: "annuler" }],
    ["Z", { ctrlKey: true, shiftKey: true }, false, { type: "historique", sens: "retablir" }],
    ["y", { ctrlKey: true }, false, { type: "historique", sens: "retablir" }],
    ["z", { ctrlKey: true, altKey: true }, false, undefined],
    ["c", { ctrlKey: true }, false, undefined],
    ["ArrowDown", { ctrlKey: true }, false, undefined],
    ["ArrowDown", { altKey: true }, false, undefined],
    ["a", {}, false, undefined],
    ["F6", {}, false, undefined],
  ] as const)("%s %o (right to left: %s)", (key, modificateurs, rtl, attendue) => {
    expect(commandeGrille(touche(key, modificateurs), rtl)).toEqual(attendue);
  });
});

describe("the open editor's keys", () => {
  it.each([
    ["Escape", {}, false, { type: "abandonner" }],
    ["Enter", {}, false, { type: "valider", lignes: 1, colonnes: 0 }],
    ["Tab", {}, false, { type: "valider", lignes: 0, colonnes: 1 }],
    ["Tab", { shiftKey: true }, false, { type: "valider", lignes: 0, colonnes: -1 }],
    ["ArrowDown", {}, true, { type: "option", sens: 1 }],
    ["ArrowUp", {}, true, { type: "option", sens: -1 }],
    ["ArrowDown", {}, false, undefined],
    ["ArrowLeft", {}, true, undefined],
    ["x", {}, true, undefined],
  ] as const)("%s %o (with options: %s)", (key, modificateurs, options, attendue) => {
    expect(commandeEditeur(touche(key, modificateurs), options)).toEqual(attendue);
  });
});
