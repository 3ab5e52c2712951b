// The columns step: the sheet, the header row, the column of each field, what the reader left
// out, and the first rows from the header on.
import { useTranslation } from "react-i18next";
import type { ChampMetre, FeuilleLue } from "../valeurs/bureautique";
import { rangeesApercu, texteCellule } from "./apercu";
import { libelleColonne } from "../valeurs/classeur";
import { CHAMPS, LIGNES_APERCU_COLONNES, type EtatAssistant } from "./assistant";

interface ProprietesEtapeColonnes {
  readonly etat: EtatAssistant;
  /** Column letters of a 0-based index. */
  /** The letters of the sheet's columns. */
  readonly lettres: readonly string[];
  readonly choisirFeuille: (feuille: number) => void;
  readonly choisirLigne: (n: number) => void;
  readonly choisirColonne: (champ: ChampMetre, colonne: number | null) => void;
}

function AvisNonLues({ feuille }: { feuille: FeuilleLue }) {
  const { t } = useTranslation();
  const { lignesNonLues, colonnesNonLues } = feuille;
  if (lignesNonLues === 0 && colonnesNonLues === 0) return null;
  return (
    <div className="import-avis" role="note">
      {lignesNonLues > 0 && <p>{t("metre.import.nonLues.lignes", { count: lignesNonLues })}</p>}
      {colonnesNonLues > 0 && (
        <p>{t("metre.import.nonLues.colonnes", { count: colonnesNonLues })}</p>
      )}
    </div>
  );
}

export function EtapeColonnes(p: ProprietesEtapeColonnes) {
  const { t } = useTranslation();
  const { feuilles, correspondance } = p.etat;
  const feuille = feuilles[p.etat.feuille];
  const { lettres } = p;
  if (!feuille) return null;
  const entete = correspondance.ligne;
  const colonnes = lettres.map((_, i) => i);
  const champDe = new Map(
    CHAMPS.flatMap((champ) => {
      const colonne = correspondance.colonnes[champ];
      return colonne === undefined ? [] : [[colonne, champ] as const];
    }),
  );
  const libelle = (colonne: number) =>
    libelleColonne(
      lettres[colonne] ?? "",
      entete >= 0 ? texteCellule(feuille, entete, colonne) : "",
    );

  return (
    <>
      <div className="import-reglages">
        {feuilles.length > 1 && (
          <label className="champ">
            <span>{t("metre.import.feuille")}</span>
            <select
              value={p.etat.feuille}
              onChange={(e) => {
                p.choisirFeuille(Number(e.target.value));
              }}
            >
              {feuilles.map((f, index) => (
                <option key={index} value={index}>
                  {f.nom}
                </option>
              ))}
            </select>
          </label>
        )}
        <label className="champ import-ligne-entete">
          <span>{t("metre.import.ligneEntete")}</span>
          <input
            type="number"
            min={1}
            value={entete + 1}
            onChange={(e) => {
              p.choisirLigne(e.target.valueAsNumber);
            }}
          />
        </label>
        {CHAMPS.map((champ) => (
          <label key={champ} className="champ" data-champ={champ}>
            <span>{t(`metre.import.champs.${champ}`)}</span>
            <select
              value={correspondance.colonnes[champ] ?? ""}
              aria-invalid={champ === "designation" && correspondance.colonnes[champ] === undefined}
              onChange={(e) => {
                p.choisirColonne(champ, e.target.value === "" ? null : Number(e.target.value));
              }}
            >
              <option value="">{t("metre.import.aucune")}</option>
              {colonnes.map((colonne) => (
                <option key={colonne} value={colonne}>
                  {libelle(colonne)}
                </option>
              ))}
            </select>
          </label>
        ))}
      </div>
      {correspondance.colonnes.designation === undefined && (
        <p className="import-alerte" role="alert">
          {t("metre.import.designationRequise")}
        </p>
      )}
      <AvisNonLues feuille={feuille} />
      <div className="import-defilement">
        <table className="import-tableau import-colonnes">
          <thead>
            <tr>
              <th scope="col" aria-label={t("metre.import.colLigne")} />
              {colonnes.map((colonne) => {
                const champ = champDe.get(colonne);
                return (
                  <th key={colonne} scope="col" data-champ={champ}>
                    {champ
                      ? `${lettres[colonne]} · ${t(`metre.import.champs.${champ}`)}`
                      : lettres[colonne]}
                  </th>
                );
              })}
            </tr>
          </thead>
          <tbody>
            {rangeesApercu(feuille, Math.max(entete, 0), LIGNES_APERCU_COLONNES).map((rangee) => (
              <tr
                key={rangee.index}
                data-entete={rangee.index === entete || undefined}
                data-gras={rangee.gras || undefined}
              >
                <th scope="row" className="nombre">
                  {rangee.index + 1}
                </th>
                {colonnes.map((colonne) => (
                  <td key={colonne} dir="auto" data-champ={champDe.get(colonne)}>
                    {rangee.textes[colonne] ?? ""}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </>
  );
}
