// The text field over the edited cell, with the unit picker under an item's unit.
import { useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Poste } from "../enregistrements/metre";
import type { CalculsMetre, UniteConnue } from "./calculs";
import { estNumerique } from "./cellules";
import { toucheEditeur } from "./clavier";
import type { EditeurOuvert, StoreGrille } from "./etatGrille";

interface ProprietesEditeur {
  readonly editeur: EditeurOuvert;
  /** The edited item, when the cell is an item's. */
  readonly poste: Poste | undefined;
  readonly calculs: CalculsMetre;
  readonly unitesRecentes: (() => readonly string[]) | undefined;
  readonly grille: StoreGrille;
  readonly focaliser: () => void;
}

const cleLibelle = (code: string) =>
  `metre.unites.libelles.${code.replace("²", "2").replace("³", "3")}`;

export function Editeur({
  editeur,
  poste,
  calculs,
  unitesRecentes,
  grille,
  focaliser,
}: ProprietesEditeur) {
  const { t } = useTranslation();
  const champ = useRef<HTMLInputElement>(null);
  const liste = useRef<HTMLUListElement>(null);
  const avecUnites = poste !== undefined && editeur.colonne === "unite";
  const { texte } = editeur;
  const sections = avecUnites ? calculs.sectionsUnites(texte, unitesRecentes?.() ?? []) : [];
  const unites = sections.flatMap((section) => section.unites);
  const parDefaut = texte.trim() === "" ? -1 : 0;
  const [choix, setChoix] = useState({ texte, index: parDefaut });
  const surligne = choix.texte === texte ? choix.index : parDefaut;
  const uniteSurlignee: UniteConnue | undefined = unites[surligne];

  useLayoutEffect(() => {
    const element = champ.current;
    if (!element) return;
    element.focus({ preventScroll: true });
    element.setSelectionRange(element.value.length, element.value.length);
  }, []);

  useLayoutEffect(() => {
    liste.current?.querySelector('[aria-selected="true"]')?.scrollIntoView({ block: "nearest" });
  }, [surligne]);

  const surligner = (index: number) => {
    setChoix({ texte, index: Math.min(Math.max(index, -1), unites.length - 1) });
  };

  return (
    <div className="editeur">
      <input
        ref={champ}
        className={editeur.invalide ? "editeur-champ editeur-invalide" : "editeur-champ"}
        value={texte}
        dir={estNumerique(editeur.colonne) || editeur.colonne === "formule" ? "ltr" : "auto"}
        aria-invalid={editeur.invalide}
        aria-label={t(`metre.infobulles.colonnes.${editeur.colonne}.titre`)}
        aria-describedby={editeur.invalide ? "metre-editeur-erreur" : undefined}
        role={avecUnites ? "combobox" : undefined}
        aria-expanded={avecUnites ? true : undefined}
        aria-controls={avecUnites ? "metre-unites" : undefined}
        aria-activedescendant={uniteSurlignee ? `metre-unite-${uniteSurlignee.code}` : undefined}
        autoComplete="off"
        spellCheck={false}
        onMouseDown={(evenement) => {
          evenement.stopPropagation();
        }}
        onDoubleClick={(evenement) => {
          evenement.stopPropagation();
        }}
        onChange={(evenement) => {
          grille.getState().saisir(evenement.target.value);
        }}
        onKeyDown={(evenement) => {
          if (evenement.nativeEvent.isComposing) return;
          if (avecUnites && (evenement.key === "ArrowDown" || evenement.key === "ArrowUp")) {
            evenement.preventDefault();
            surligner(surligne + (evenement.key === "ArrowDown" ? 1 : -1));
            return;
          }
          if (toucheEditeur(evenement, grille, focaliser, uniteSurlignee?.code)) {
            evenement.preventDefault();
          }
        }}
        onBlur={() => {
          // Leaving the field commits; an unreadable number stays open and outlined.
          if (grille.getState().editeur) grille.getState().validerEdition();
        }}
      />
      {editeur.invalide && (
        <div id="metre-editeur-erreur" className="editeur-erreur" role="alert">
          {t("metre.erreurs.nombreInvalide")}
        </div>
      )}
      {avecUnites && (
        <ul ref={liste} id="metre-unites" className="choix-unites" role="listbox">
          {unites.length === 0 && (
            <li className="choix-unites-aucune" role="presentation">
              {t("metre.unites.aucune", { saisie: texte.trim() })}
            </li>
          )}
          {sections.map((section) => (
            <li key={section.titre ?? "resultats"} role="presentation">
              {section.titre && (
                <div className="choix-unites-titre" role="presentation">
                  {t(`metre.unites.groupes.${section.titre}`)}
                </div>
              )}
              <ul role="group">
                {section.unites.map((unite) => {
                  const index = unites.indexOf(unite);
                  const formule = unite.dimensions.map((d) => t(`metre.colonnes.${d}`));
                  return (
                    <li
                      key={unite.code}
                      id={`metre-unite-${unite.code}`}
                      role="option"
                      aria-selected={index === surligne}
                      className="choix-unite"
                      onPointerEnter={() => {
                        surligner(index);
                      }}
                      onMouseDown={(evenement) => {
                        evenement.preventDefault();
                        evenement.stopPropagation();
                        if (grille.getState().validerEdition(unite.code)) focaliser();
                      }}
                    >
                      <span className="choix-unite-code">{unite.code}</span>
                      <span className="choix-unite-libelle">{t(cleLibelle(unite.code))}</span>
                      <span className="choix-unite-formule">
                        {formule.length > 0 ? formule.join(" × ") : t("metre.colonnes.nombre")}
                      </span>
                    </li>
                  );
                })}
              </ul>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
