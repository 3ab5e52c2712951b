// The highlighted entry of an editor's option list: none at first when the text is empty, else
// the first; it starts over whenever the text changes.
import { useState } from "react";

export function useSurlignage(
  texte: string,
  nombre: number,
  depart?: number,
): readonly [number, (index: number) => void] {
  const parDefaut = depart ?? (texte.trim() === "" ? -1 : 0);
  const [choix, setChoix] = useState({ texte, index: parDefaut });
  const surligne = Math.min(choix.texte === texte ? choix.index : parDefaut, nombre - 1);
  const surligner = (index: number) => {
    setChoix({ texte, index: Math.min(Math.max(index, -1), nombre - 1) });
  };
  return [surligne, surligner];
}
