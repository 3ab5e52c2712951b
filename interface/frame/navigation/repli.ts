// Collapsed or expanded navigation, kept between runs; Ctrl+B / ⌘B toggles it.
import { useCallback, useEffect, useState } from "react";
import { CLES, ecrirePreference, lirePreference } from "../../commun/preferences";

/** Typing targets keep Ctrl+B for themselves. */
function estChampDeSaisie(cible: EventTarget | null): boolean {
  if (cible instanceof HTMLTextAreaElement) return true;
  if (!(cible instanceof HTMLInputElement)) return false;
  return !["checkbox", "radio", "button", "submit", "reset", "range", "color", "file"].includes(
    cible.type,
  );
}

export function useRepli(): [boolean, () => void] {
  const [replie, setReplie] = useState(() => lirePreference(CLES.menuReplie) === "1");

  const basculer = useCallback(() => {
    setReplie((avant) => {
      ecrirePreference(CLES.menuReplie, avant ? "0" : "1");
      return !avant;
    });
  }, []);

  useEffect(() => {
    const touche = (evenement: KeyboardEvent) => {
      if (!(evenement.ctrlKey || evenement.metaKey) || evenement.key.toLowerCase() !== "b") return;
      if (evenement.shiftKey || evenement.altKey || estChampDeSaisie(evenement.target)) return;
      evenement.preventDefault();
      basculer();
    };
    window.addEventListener("keydown", touche);
    return () => {
      window.removeEventListener("keydown", touche);
    };
  }, [basculer]);

  return [replie, basculer];
}
