// Keyboard undo and redo for pages that offer them over a store with history (resources area,
// pricing page): with Ctrl or the command key, Z undoes, Shift+Z or Y redoes; keys typed in a text
// field, a text area or a drop-down list are left to them, so they keep their own text undo.
import { useEffect } from "react";

export type CommandeHistorique = "annuler" | "retablir";

type Touche = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "shiftKey" | "altKey" | "target">;

const TYPES_SANS_TEXTE = new Set([
  "checkbox",
  "radio",
  "button",
  "submit",
  "reset",
  "range",
  "color",
  "file",
]);

function gardeSaTexte(cible: EventTarget | null): boolean {
  if (typeof HTMLElement === "undefined" || !(cible instanceof HTMLElement)) return false;
  if (cible.isContentEditable) return true;
  if (cible instanceof HTMLTextAreaElement || cible instanceof HTMLSelectElement) return true;
  return cible instanceof HTMLInputElement && !TYPES_SANS_TEXTE.has(cible.type);
}

/** The history command of a key press, or undefined when the key is not one or belongs to a
 * field. */
export function commandeHistorique(touche: Touche): CommandeHistorique | undefined {
  if (!(touche.ctrlKey || touche.metaKey) || touche.altKey || gardeSaTexte(touche.target)) return;
  const lettre = touche.key.toLowerCase();
  if (lettre === "z") return touche.shiftKey ? "retablir" : "annuler";
  return lettre === "y" && !touche.shiftKey ? "retablir" : undefined;
}

/** Listens to the window's key presses while the calling page is shown. */
export function useRaccourcisHistorique(actions: Readonly<Record<CommandeHistorique, () => void>>) {
  const { annuler, retablir } = actions;
  useEffect(() => {
    const ecouter = (evenement: KeyboardEvent) => {
      const commande = commandeHistorique(evenement);
      if (commande === undefined) return;
      evenement.preventDefault();
      if (commande === "annuler") annuler();
      else retablir();
    };
    window.addEventListener("keydown", ecouter);
    return () => {
      window.removeEventListener("keydown", ecouter);
    };
  }, [annuler, retablir]);
}
