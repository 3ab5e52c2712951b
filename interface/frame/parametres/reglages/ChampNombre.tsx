// A settings number or percentage field: the stored text shown with a comma, the typed text read
// by the core's number reader when left or on Enter, kept in error without saving when refused,
// saved only when it changed; and, under it, a link back to the default value.
import { useId, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../../commun/i18n/traduction";
import {
  lireChampNombre,
  texteChamp,
  type ErreurChamp,
  type RegleNombre,
} from "../../../pricing/reglages";
import { formaterNombre } from "../../../valeurs/format";
import { useNoyau } from "./noyau";

export interface ProprietesChampNombre {
  readonly libelle: string;
  readonly valeur: string;
  readonly regle: RegleNombre;
  readonly enregistrer: (valeur: string) => void;
  /** Under the label: what the percentage is taken of. */
  readonly base?: string;
  readonly infobulle?: string;
  readonly suffixe?: string;
  readonly aide?: ReactNode;
  /** The default value, offered back while the value differs from it. */
  readonly defaut?: string;
}

export function ChampNombre(proprietes: ProprietesChampNombre) {
  const { libelle, valeur, regle, enregistrer, base, infobulle, suffixe, aide, defaut } =
    proprietes;
  const { t, i18n } = useTranslation();
  const noyau = useNoyau();
  const id = useId();
  const [texte, setTexte] = useState(() => texteChamp(valeur));
  const [erreur, setErreur] = useState<ErreurChamp | null>(null);
  const [valeurVue, setValeurVue] = useState(valeur);
  // a value saved elsewhere (undo, synchronisation, the back-to-default link) replaces the text
  if (valeurVue !== valeur) {
    setValeurVue(valeur);
    setTexte(texteChamp(valeur));
    setErreur(null);
  }
  const valider = () => {
    const lu = lireChampNombre(texte, regle, noyau);
    if ("erreur" in lu) {
      setErreur(lu.erreur);
      return;
    }
    setErreur(null);
    if (lu.valeur === valeur) setTexte(texteChamp(valeur));
    else enregistrer(lu.valeur);
  };
  return (
    <div className="champ champ-reglage">
      <label htmlFor={id} {...(infobulle === undefined ? {} : { "data-infobulle": infobulle })}>
        {libelle}
      </label>
      {base !== undefined && <span className="champ-aide">{base}</span>}
      <div className="champ-avec-suffixe">
        <input
          id={id}
          inputMode="decimal"
          dir="ltr"
          value={texte}
          aria-invalid={erreur !== null}
          {...(erreur === null ? {} : { "aria-errormessage": `${id}-erreur` })}
          onChange={(e) => {
            setTexte(e.target.value);
          }}
          onBlur={valider}
          onKeyDown={(e) => {
            if (e.key === "Enter") valider();
          }}
        />
        {suffixe !== undefined && <span className="suffixe">{suffixe}</span>}
      </div>
      {erreur !== null && (
        <p id={`${id}-erreur`} className="champ-erreur" role="alert">
          {t(erreur)}
        </p>
      )}
      {aide}
      {defaut !== undefined && valeur !== defaut && (
        <button
          type="button"
          className="lien-defaut"
          onClick={() => {
            enregistrer(defaut);
          }}
        >
          {t("parametres.parDefaut", {
            valeur: `${formaterNombre(defaut, langueCourante(i18n), 2)}\u00a0%`,
          })}
        </button>
      )}
    </div>
  );
}
