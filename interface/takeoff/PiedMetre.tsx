// The footer: the legend of the cells, the keyboard help, the note on the arithmetic, and the
// notice of pasted values that were skipped.
import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { formaterQuantite as quantite } from "../valeurs/format";
import { langueCourante } from "../commun/i18n/traduction";
import type { StoreGrille } from "./etatGrille";
import { useTextesFixes } from "../commun/i18n/textesFixes";

const DUREE_AVIS = 8000;

export function PiedMetre({ grille }: { grille: StoreGrille }) {
  const { t, i18n } = useTranslation();
  const texte = useTextesFixes();
  const ignores = useStore(grille, (etat) => etat.ignores);

  useEffect(() => {
    if (ignores === 0) return;
    const minuterie = setTimeout(() => {
      grille.getState().oublierIgnores();
    }, DUREE_AVIS);
    return () => {
      clearTimeout(minuterie);
    };
  }, [grille, ignores]);

  return (
    <footer className="metre-pied">
      <span className="legende">
        <span className="legende-modifiable" aria-hidden="true" />
        {texte("metre.legende.modifiable")}
      </span>
      <span className="legende">
        <span className="calcule" aria-hidden="true">
          {quantite("1.5", langueCourante(i18n))}
        </span>
        {texte("metre.legende.calcule")}
      </span>
      <span className="legende">
        <span className="legende-sans-objet" aria-hidden="true" />
        {texte("metre.legende.sansObjet")}
      </span>
      <span
        className="legende legende-aide"
        tabIndex={0}
        data-infobulle={texte("metre.legende.raccourcis")}
        data-infobulle-detail={texte("metre.aide")}
      >
        {texte("metre.legende.raccourcis")}
      </span>
      <p className="avis-collage" role="status">
        {ignores > 0 ? t("metre.collage.ignores", { count: ignores }) : ""}
      </p>
      <span className="metre-prototype">{texte("metre.prototype")}</span>
    </footer>
  );
}
