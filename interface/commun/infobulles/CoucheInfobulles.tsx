// The window's one tooltip, fed by the data-infobulle attributes of whatever is pointed at or
// focused from the keyboard.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { placerInfobulle } from "./placement";
import "./infobulles.css";

const DELAI_AFFICHAGE = 450;
const DELAI_ENCHAINEMENT = 400;
export const ID_INFOBULLE = "infobulle-active";

interface Contenu {
  cible: HTMLElement;
  texte: string;
  detail: string | undefined;
  raccourci: string | undefined;
}

function contenuDe(cible: HTMLElement): Contenu | null {
  const tronque = cible.hasAttribute("data-infobulle-tronque");
  if (tronque && cible.scrollWidth <= cible.clientWidth + 1) return null;
  const attribut = cible.dataset.infobulle ?? "";
  const texte = attribut !== "" ? attribut : tronque ? cible.textContent.trim() : "";
  if (texte === "") return null;
  return {
    cible,
    texte,
    detail: cible.dataset.infobulleDetail,
    raccourci: cible.dataset.infobulleRaccourci,
  };
}

function cibleDe(element: EventTarget | null): HTMLElement | null {
  return element instanceof Element
    ? element.closest<HTMLElement>("[data-infobulle], [data-infobulle-tronque]")
    : null;
}

export function CoucheInfobulles() {
  const [contenu, setContenu] = useState<Contenu | null>(null);
  const bulle = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let minuterie: ReturnType<typeof setTimeout> | undefined;
    let affichee: HTMLElement | null = null;
    let attendue: HTMLElement | null = null;
    let masqueeLe = -Infinity;

    const afficher = (cible: HTMLElement) => {
      const nouveau = contenuDe(cible);
      if (!nouveau) return;
      affichee = cible;
      setContenu(nouveau);
    };
    const masquer = () => {
      clearTimeout(minuterie);
      attendue = null;
      if (affichee) masqueeLe = performance.now();
      affichee = null;
      setContenu(null);
    };
    const prevoir = (cible: HTMLElement) => {
      if (cible === affichee || cible === attendue) return;
      clearTimeout(minuterie);
      attendue = cible;
      if (affichee || performance.now() - masqueeLe < DELAI_ENCHAINEMENT) {
        afficher(cible);
        attendue = null;
      } else {
        minuterie = setTimeout(() => {
          attendue = null;
          afficher(cible);
        }, DELAI_AFFICHAGE);
      }
    };

    const survol = (evenement: PointerEvent) => {
      if (evenement.pointerType === "touch") return;
      const cible = cibleDe(evenement.target);
      if (cible) prevoir(cible);
    };
    const sortie = (evenement: PointerEvent) => {
      const courante = affichee ?? attendue;
      if (!courante) return;
      const vers = evenement.relatedTarget;
      if (vers instanceof Node && courante.contains(vers)) return;
      // Moving onto another target: it takes over at once through the quick-succession rule.
      masquer();
    };
    const focus = (evenement: FocusEvent) => {
      const element = evenement.target;
      if (!(element instanceof HTMLElement) || !element.matches(":focus-visible")) return;
      const cible = cibleDe(element);
      if (cible) prevoir(cible);
    };

    const options = { capture: true };
    window.addEventListener("pointerover", survol, options);
    window.addEventListener("pointerout", sortie, options);
    window.addEventListener("focusin", focus, options);
    window.addEventListener("focusout", masquer, options);
    window.addEventListener("pointerdown", masquer, options);
    window.addEventListener("keydown", masquer, options);
    window.addEventListener("scroll", masquer, options);
    window.addEventListener("blur", masquer);
    return () => {
      clearTimeout(minuterie);
      window.removeEventListener("pointerover", survol, options);
      window.removeEventListener("pointerout", sortie, options);
      window.removeEventListener("focusin", focus, options);
      window.removeEventListener("focusout", masquer, options);
      window.removeEventListener("pointerdown", masquer, options);
      window.removeEventListener("keydown", masquer, options);
      window.removeEventListener("scroll", masquer, options);
      window.removeEventListener("blur", masquer);
    };
  }, []);

  useLayoutEffect(() => {
    const element = bulle.current;
    if (!contenu || !element) return;
    const { top, left } = placerInfobulle(
      contenu.cible.getBoundingClientRect(),
      { largeur: element.offsetWidth, hauteur: element.offsetHeight },
      document.documentElement.clientWidth,
    );
    element.style.top = `${top}px`;
    element.style.left = `${left}px`;
    element.style.visibility = "visible";
    const cible = contenu.cible;
    const avant = cible.getAttribute("aria-describedby");
    cible.setAttribute("aria-describedby", ID_INFOBULLE);
    return () => {
      if (avant === null) cible.removeAttribute("aria-describedby");
      else cible.setAttribute("aria-describedby", avant);
    };
  }, [contenu]);

  if (!contenu) return null;
  return (
    <div ref={bulle} id={ID_INFOBULLE} role="tooltip" className="infobulle">
      <div className="infobulle-ligne">
        <span>{contenu.texte}</span>
        {contenu.raccourci && <kbd className="infobulle-raccourci">{contenu.raccourci}</kbd>}
      </div>
      {contenu.detail && <div className="infobulle-detail">{contenu.detail}</div>}
    </div>
  );
}
