import { useId } from "react";
import { useTranslation } from "react-i18next";
import {
  changerLangue,
  estCodeLangue,
  langueCourante,
  LANGUES,
} from "../../commun/i18n/traduction";
import "./compte.css";

export function SelecteurLangue() {
  const { t, i18n } = useTranslation();
  const id = useId();
  return (
    <div className="selecteur-langue">
      <label htmlFor={id}>{t("langue")}</label>
      <select
        id={id}
        value={langueCourante(i18n)}
        onChange={(evenement) => {
          const code = evenement.target.value;
          if (estCodeLangue(code)) void changerLangue(i18n, code);
        }}
      >
        {LANGUES.map(({ code, nom }) => (
          <option key={code} value={code} lang={code}>
            {nom}
          </option>
        ))}
      </select>
    </div>
  );
}
