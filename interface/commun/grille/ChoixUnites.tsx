// The unit picker under a unit cell's editor: recent units and the unit groups for an empty
// text, the matching units otherwise, each with its label and the dimensions it multiplies.
import { useLayoutEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import type { Dimension } from "../../valeurs/nombres";
import { idOption, type SectionUnites } from "./options";

interface ProprietesChoixUnites {
  readonly id: string;
  readonly texte: string;
  readonly sections: readonly SectionUnites[];
  readonly surligne: number;
  readonly surligner: (index: number) => void;
  readonly choisir: (code: string) => void;
}

const cleLibelle = (code: string) =>
  `metre.unites.libelles.${code.replace("²", "2").replace("³", "3")}`;

export function ChoixUnites({
  id,
  texte,
  sections,
  surligne,
  surligner,
  choisir,
}: ProprietesChoixUnites) {
  const { t } = useTranslation();
  const liste = useRef<HTMLUListElement>(null);
  const unites = sections.flatMap((section) => section.unites);

  useLayoutEffect(() => {
    liste.current?.querySelector('[aria-selected="true"]')?.scrollIntoView({ block: "nearest" });
  }, [surligne]);

  const formule = (dimensions: readonly Dimension[]) =>
    dimensions.length > 0
      ? dimensions.map((d) => t(`metre.colonnes.${d}`)).join(" × ")
      : t("metre.colonnes.nombre");

  return (
    <ul ref={liste} id={id} className="choix-unites" role="listbox">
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
              return (
                <li
                  key={unite.code}
                  id={idOption(id, unite.code)}
                  role="option"
                  aria-selected={index === surligne}
                  className="choix-unite"
                  onPointerEnter={() => {
                    surligner(index);
                  }}
                  onMouseDown={(evenement) => {
                    evenement.preventDefault();
                    evenement.stopPropagation();
                    choisir(unite.code);
                  }}
                >
                  <span className="choix-unite-code">{unite.code}</span>
                  <span className="choix-unite-libelle">{t(cleLibelle(unite.code))}</span>
                  <span className="choix-unite-formule">{formule(unite.dimensions)}</span>
                </li>
              );
            })}
          </ul>
        </li>
      ))}
    </ul>
  );
}
