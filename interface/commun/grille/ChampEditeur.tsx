// The text field over an edited cell: focused at once with the caret at the end, outlined in red
// with its message while its text does not convert, committing when it loses the focus. The list
// of options it offers (units, choices) is drawn under it by the caller.
import { useLayoutEffect, useRef, type KeyboardEvent, type ReactNode } from "react";
import "./editeur.css";

interface ProprietesChampEditeur {
  readonly texte: string;
  readonly invalide: boolean;
  /** Shown under the field while the text is invalid. */
  readonly message: string;
  readonly etiquette: string;
  readonly gaucheADroite: boolean;
  /** The option list under the field, when there is one. */
  readonly liste?: { readonly id: string; readonly surligne: string | undefined };
  readonly saisir: (texte: string) => void;
  /** True when the key was handled. */
  readonly touche: (evenement: KeyboardEvent<HTMLInputElement>) => boolean;
  readonly quitter: () => void;
  readonly children?: ReactNode;
}

export function ChampEditeur(p: ProprietesChampEditeur) {
  const champ = useRef<HTMLInputElement>(null);
  const idErreur = `${p.liste?.id ?? "editeur"}-erreur`;

  useLayoutEffect(() => {
    const element = champ.current;
    if (!element) return;
    element.focus({ preventScroll: true });
    element.setSelectionRange(element.value.length, element.value.length);
  }, []);

  return (
    <div className="editeur">
      <input
        ref={champ}
        className={p.invalide ? "editeur-champ editeur-invalide" : "editeur-champ"}
        value={p.texte}
        dir={p.gaucheADroite ? "ltr" : "auto"}
        aria-invalid={p.invalide}
        aria-label={p.etiquette}
        aria-describedby={p.invalide ? idErreur : undefined}
        role={p.liste ? "combobox" : undefined}
        aria-expanded={p.liste ? true : undefined}
        aria-controls={p.liste?.id}
        aria-activedescendant={p.liste?.surligne}
        autoComplete="off"
        spellCheck={false}
        onMouseDown={(evenement) => {
          evenement.stopPropagation();
        }}
        onDoubleClick={(evenement) => {
          evenement.stopPropagation();
        }}
        onChange={(evenement) => {
          p.saisir(evenement.target.value);
        }}
        onKeyDown={(evenement) => {
          if (evenement.nativeEvent.isComposing) return;
          if (p.touche(evenement)) evenement.preventDefault();
        }}
        onBlur={p.quitter}
      />
      {p.invalide && (
        <div id={idErreur} className="editeur-erreur" role="alert">
          {p.message}
        </div>
      )}
      {p.children}
    </div>
  );
}
