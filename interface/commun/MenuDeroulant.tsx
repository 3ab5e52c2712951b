// A button that opens a menu below it; a click outside, Escape or a choice closes it.
import { useCallback, useEffect, useId, useRef, useState, type ReactNode } from "react";
import "./menuDeroulant.css";

interface Proprietes {
  bouton: (ouvert: boolean) => ReactNode;
  libelle: string;
  classeBouton: string;
  infobulle?: string;
  children: (fermer: () => void) => ReactNode;
}

export function MenuDeroulant({ bouton, libelle, classeBouton, infobulle, children }: Proprietes) {
  const [ouvert, setOuvert] = useState(false);
  const conteneur = useRef<HTMLDivElement>(null);
  const declencheur = useRef<HTMLButtonElement>(null);
  const id = useId();

  // Back on the button, as a closed menu leaves it; a dialog opened by the choice then returns
  // the focus there.
  const fermer = useCallback(() => {
    setOuvert(false);
    document.getElementById(`${id}-bouton`)?.focus();
  }, [id]);

  useEffect(() => {
    if (!ouvert) return;
    const clic = (evenement: PointerEvent) => {
      if (!conteneur.current?.contains(evenement.target as Node)) setOuvert(false);
    };
    const touche = (evenement: KeyboardEvent) => {
      if (evenement.key !== "Escape") return;
      setOuvert(false);
      declencheur.current?.focus();
    };
    document.addEventListener("pointerdown", clic);
    document.addEventListener("keydown", touche);
    return () => {
      document.removeEventListener("pointerdown", clic);
      document.removeEventListener("keydown", touche);
    };
  }, [ouvert]);

  return (
    <div className="menu-deroulant" ref={conteneur}>
      <button
        ref={declencheur}
        id={`${id}-bouton`}
        type="button"
        className={classeBouton}
        aria-haspopup="menu"
        aria-expanded={ouvert}
        aria-controls={ouvert ? id : undefined}
        aria-label={libelle}
        data-infobulle={infobulle}
        onClick={() => {
          setOuvert((avant) => !avant);
        }}
      >
        {bouton(ouvert)}
      </button>
      {ouvert && (
        <div id={id} role="menu" className="menu" aria-label={libelle}>
          {children(fermer)}
        </div>
      )}
    </div>
  );
}
