// The options of a list or search cell under its editor, the highlighted one marked.
import { useLayoutEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import type { OptionCellule } from "./colonnes";
import { idOption } from "./options";

interface ProprietesListeOptions {
  readonly id: string;
  readonly options: readonly OptionCellule[];
  readonly surligne: number;
  readonly surligner: (index: number) => void;
  readonly choisir: (valeur: string) => void;
}

export function ListeOptions({
  id,
  options,
  surligne,
  surligner,
  choisir,
}: ProprietesListeOptions) {
  const { t } = useTranslation();
  const liste = useRef<HTMLUListElement>(null);

  useLayoutEffect(() => {
    liste.current?.querySelector('[aria-selected="true"]')?.scrollIntoView({ block: "nearest" });
  }, [surligne]);

  return (
    <ul ref={liste} id={id} className="choix-unites" role="listbox">
      {options.length === 0 && (
        <li className="choix-unites-aucune" role="presentation">
          {t("grille.aucuneOption")}
        </li>
      )}
      {options.map((option, index) => (
        <li
          key={option.valeur}
          id={idOption(id, option.valeur)}
          role="option"
          aria-selected={index === surligne}
          className="choix-option"
          onPointerEnter={() => {
            surligner(index);
          }}
          onMouseDown={(evenement) => {
            evenement.preventDefault();
            evenement.stopPropagation();
            choisir(option.valeur);
          }}
        >
          <span className="choix-option-libelle">{option.libelle}</span>
          {option.detail && <span className="choix-option-detail">{option.detail}</span>}
        </li>
      ))}
    </ul>
  );
}
