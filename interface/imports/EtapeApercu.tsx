// The preview step: the counts, the first classified rows, and the mode when the take-off
// already holds something.
import { useTranslation } from "react-i18next";
import { IconeAlerte } from "../commun/icones";
import { langueCourante } from "../commun/i18n/traduction";
import type { LigneImport } from "../valeurs/bureautique";
import { formaterQuantite } from "../valeurs/format";
import { LIGNES_APERCU, resumer, type ModeImport } from "./assistant";

interface ProprietesEtapeApercu {
  readonly lignes: readonly LigneImport[];
  readonly metreVide: boolean;
  readonly mode: ModeImport;
  readonly choisirMode: (mode: ModeImport) => void;
}

export function EtapeApercu({ lignes, metreVide, mode, choisirMode }: ProprietesEtapeApercu) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  return (
    <>
      <p className="import-resume">{t("metre.import.resume", { ...resumer(lignes) })}</p>
      <div className="import-defilement">
        <table className="import-tableau import-classement">
          <thead>
            <tr>
              <th scope="col">{t("metre.import.colType")}</th>
              <th scope="col">{t("metre.import.champs.code")}</th>
              <th scope="col">{t("metre.import.champs.designation")}</th>
              <th scope="col">{t("metre.import.champs.unite")}</th>
              <th scope="col" className="nombre">
                {t("metre.import.champs.quantite")}
              </th>
              <th scope="col">{t("metre.import.colAlerte")}</th>
            </tr>
          </thead>
          <tbody>
            {lignes.slice(0, LIGNES_APERCU).map((ligne) => (
              <tr key={ligne.source} data-type={ligne.type}>
                <td>{t(`metre.import.type.${ligne.type}`)}</td>
                <td dir="auto">{ligne.code}</td>
                <td dir="auto">{ligne.designation}</td>
                <td dir="auto">{ligne.unite}</td>
                <td className="nombre">{formaterQuantite(ligne.quantite ?? "", langue)}</td>
                <td>
                  {ligne.alerte && (
                    <span className="import-puce-alerte">
                      <IconeAlerte taille={14} />
                      {t(`metre.import.alertes.${ligne.alerte}`)}
                    </span>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {lignes.length > LIGNES_APERCU && (
        <p className="texte-secondaire">
          {t("metre.import.apercuTronque", { max: LIGNES_APERCU })}
        </p>
      )}
      {!metreVide && (
        <fieldset className="import-mode">
          <legend>{t("metre.import.mode.titre")}</legend>
          {(["ajouter", "remplacer"] as const).map((choix) => (
            <label key={choix}>
              <input
                type="radio"
                name="mode-import"
                value={choix}
                checked={mode === choix}
                onChange={() => {
                  choisirMode(choix);
                }}
              />
              {t(`metre.import.mode.${choix}`)}
            </label>
          ))}
        </fieldset>
      )}
    </>
  );
}
