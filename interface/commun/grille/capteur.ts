// What both grids do with their hidden keyboard field and with a press on their scroll area.
import { useRef, type ChangeEvent, type CompositionEvent, type MouseEvent } from "react";

interface GrilleSaisie {
  editeur?: { texte: string } | null | undefined;
  saisir(texte: string): void;
  ouvrirEditeur(texte: string): void;
}

/** The field's text handlers: typed text (composed text once composition ends) opens the editor
 * with it or adds it to the open editor, and the field is emptied; `composition` tells key
 * handlers to stand aside. */
export function useSaisieCapteur(grille: () => GrilleSaisie) {
  const composition = useRef(false);
  const saisieRecue = (texte: string) => {
    if (texte === "") return;
    const etat = grille();
    if (etat.editeur) etat.saisir(etat.editeur.texte + texte);
    else etat.ouvrirEditeur(texte);
  };
  return {
    composition,
    gestionnaires: {
      onChange: (evenement: ChangeEvent<HTMLInputElement>) => {
        if (evenement.nativeEvent instanceof InputEvent && evenement.nativeEvent.isComposing)
          return;
        const texte = evenement.target.value;
        evenement.target.value = "";
        saisieRecue(texte);
      },
      onCompositionStart: () => {
        composition.current = true;
      },
      onCompositionEnd: (evenement: CompositionEvent<HTMLInputElement>) => {
        composition.current = false;
        evenement.currentTarget.value = "";
        saisieRecue(evenement.data);
      },
    },
  };
}

/** A left press on the scroll area outside the rows and off its scroll bars commits the open
 * editor and, when it commits, clears the selection. */
export function pressionHorsRangees(
  evenement: MouseEvent<HTMLDivElement>,
  classeCorps: string,
  etat: { validerEdition(): boolean; selectionner(cellule: undefined): void },
  focaliser: () => void,
): void {
  const zone = evenement.currentTarget;
  const surBarres =
    evenement.nativeEvent.offsetX >= zone.clientWidth ||
    evenement.nativeEvent.offsetY >= zone.clientHeight;
  const horsRangees =
    evenement.target === zone || (evenement.target as Element).classList.contains(classeCorps);
  if (evenement.button !== 0 || !horsRangees || surBarres) return;
  evenement.preventDefault();
  if (etat.validerEdition()) etat.selectionner(undefined);
  focaliser();
}
