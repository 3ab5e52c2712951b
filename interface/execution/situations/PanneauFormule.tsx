// The price adjustment formula of the contract, folded into one summary line: its fixed part and
// terms edited in place, the sum of its coefficients and what is wrong with it. It stays
// editable whatever the claims' statuses: every claim is recomputed with it.
import { useTranslation } from "react-i18next";
import type { FormuleRevision } from "../../enregistrements/situations";
import type { ValidationFormule } from "../../valeurs/execution";
import { ChampSaisie } from "./ChampSaisie";
import { avecVirgule, codeIndice, nombreFormule, resumeFormule } from "./lectures";

type Terme = FormuleRevision["termes"][number];

interface ProprietesFormule {
  readonly formule: FormuleRevision | undefined;
  readonly validation: ValidationFormule | undefined;
  readonly modifiable: boolean;
  readonly definir: (formule: FormuleRevision | undefined) => void;
}

export function PanneauFormule({ formule, validation, modifiable, definir }: ProprietesFormule) {
  const { t } = useTranslation();
  const erreurs = validation?.erreurs ?? [];
  const actuelle = formule ?? { fixe: "", termes: [] };
  const changerTerme = (rang: number, champs: Partial<Terme>) => {
    definir({
      ...actuelle,
      termes: actuelle.termes.map((terme, autre) =>
        autre === rang ? { ...terme, ...champs } : terme,
      ),
    });
  };
  return (
    <details className="formule-situations">
      <summary>
        <strong>{t("situations.formule.titre")}</strong>
        <span className="formule-resume" dir="ltr">
          {formule ? resumeFormule(formule) : t("situations.formule.aucune")}
        </span>
        {formule && erreurs.length > 0 && (
          <span className="badge-situations">{t("situations.formule.aCompleter")}</span>
        )}
      </summary>
      <p className="texte-secondaire formule-aide">{t("situations.formule.aide")}</p>
      <ChampSaisie
        classe="champ-formule"
        libelle={t("situations.formule.fixe")}
        valeur={actuelle.fixe}
        afficher={avecVirgule}
        lire={nombreFormule}
        desactive={!modifiable}
        valider={(fixe) => {
          definir({ ...actuelle, fixe });
        }}
      />
      {actuelle.termes.length > 0 && (
        <table className="termes-formule">
          <thead>
            <tr>
              <th>{t("situations.formule.colonnes.indice")}</th>
              <th>{t("situations.formule.colonnes.coefficient")}</th>
              <th>{t("situations.formule.colonnes.base")}</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {actuelle.termes.map((terme, rang) => (
              // terms have no id: their rank is what the record knows them by
              <tr key={rang}>
                {(
                  [
                    ["code", codeIndice, (texte: string) => texte],
                    ["coefficient", nombreFormule, avecVirgule],
                    ["base", nombreFormule, avecVirgule],
                  ] as const
                ).map(([champ, lire, afficher]) => (
                  <td key={champ}>
                    <ChampSaisie
                      libelle={
                        <span className="legende-cachee">
                          {t(`situations.formule.colonnes.${champ === "code" ? "indice" : champ}`)}
                        </span>
                      }
                      valeur={terme[champ]}
                      afficher={afficher}
                      lire={lire}
                      desactive={!modifiable}
                      valider={(valeur) => {
                        changerTerme(rang, { [champ]: valeur });
                      }}
                    />
                  </td>
                ))}
                <td>
                  <button
                    type="button"
                    className="bouton bouton-petit"
                    disabled={!modifiable}
                    onClick={() => {
                      definir({
                        ...actuelle,
                        termes: actuelle.termes.filter((_terme, autre) => autre !== rang),
                      });
                    }}
                  >
                    {t("situations.formule.retirer")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <div className="actions-formule">
        <button
          type="button"
          className="bouton"
          disabled={!modifiable}
          onClick={() => {
            definir({
              ...actuelle,
              termes: [...actuelle.termes, { code: "", coefficient: "", base: "" }],
            });
          }}
        >
          {t("situations.formule.ajouter")}
        </button>
        {formule && (
          <p className="somme-formule" role="status">
            {t("situations.formule.somme", {
              somme: validation?.somme == null ? "—" : avecVirgule(validation.somme),
            })}
            {erreurs.length > 0 && (
              <span className="champ-erreur">
                {" · "}
                {erreurs.map((erreur) => t(`situations.formule.erreurs.${erreur}`)).join(" · ")}
              </span>
            )}
          </p>
        )}
        {formule && (
          <button
            type="button"
            className="bouton bouton-petit"
            disabled={!modifiable}
            onClick={() => {
              definir(undefined);
            }}
          >
            {t("situations.formule.supprimer")}
          </button>
        )}
      </div>
    </details>
  );
}
