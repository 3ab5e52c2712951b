// The mapping bar: the sheet (when there are several), one column list per field and the nature
// given to the resources the price list creates.
import { useTranslation } from "react-i18next";
import type { Nature } from "../../enregistrements/ressources";
import type { ChampTarif, Correspondance, FeuilleLue } from "../../valeurs/bureautique";
import { NATURES } from "../catalogue";
import { libelleColonne } from "../../valeurs/classeur";

const CHAMPS: readonly ChampTarif[] = ["code", "designation", "unite", "prix"];

interface ProprietesBarre {
  readonly feuilles: readonly FeuilleLue[];
  readonly feuille: number;
  readonly correspondance: Correspondance<ChampTarif>;
  readonly nature: Nature;
  /** The letters of the sheet's columns. */
  readonly lettres: readonly string[];
  readonly choisirFeuille: (index: number) => void;
  readonly choisirColonnes: (colonnes: Correspondance<ChampTarif>["colonnes"]) => void;
  readonly choisirNature: (nature: Nature) => void;
}

export function BarreCorrespondance(p: ProprietesBarre) {
  const { t } = useTranslation();
  const feuille = p.feuilles[p.feuille];
  const entete = feuille?.lignes.find((ligne) => ligne.n === p.correspondance.ligne + 1);
  const colonnes = p.lettres.map((lettres, index) => ({
    index,
    libelle: libelleColonne(lettres, entete?.cellules[index]?.v ?? ""),
  }));
  return (
    <div className="barre-correspondance">
      {p.feuilles.length > 1 && (
        <div className="champ">
          <label htmlFor="tarif-feuille">{t("ressources.tarif.feuille")}</label>
          <select
            id="tarif-feuille"
            value={p.feuille}
            onChange={(evenement) => {
              p.choisirFeuille(Number(evenement.target.value));
            }}
          >
            {p.feuilles.map((f, index) => (
              <option key={f.nom} value={index}>
                {f.nom}
              </option>
            ))}
          </select>
        </div>
      )}
      {CHAMPS.map((champ) => (
        <div key={champ} className="champ">
          <label htmlFor={`tarif-champ-${champ}`}>{t(`ressources.tarif.champs.${champ}`)}</label>
          <select
            id={`tarif-champ-${champ}`}
            dir="ltr"
            value={p.correspondance.colonnes[champ] ?? ""}
            onChange={(evenement) => {
              const valeur = evenement.target.value;
              const colonnes = Object.fromEntries(
                Object.entries(p.correspondance.colonnes).filter(([autre]) => autre !== champ),
              );
              p.choisirColonnes(
                valeur === "" ? colonnes : { ...colonnes, [champ]: Number(valeur) },
              );
            }}
          >
            <option value="">{t("ressources.tarif.aucune")}</option>
            {colonnes.map(({ index, libelle }) => (
              <option key={index} value={index}>
                {libelle}
              </option>
            ))}
          </select>
        </div>
      ))}
      <div className="champ">
        <label htmlFor="tarif-nature">{t("ressources.tarif.natureNouvelles")}</label>
        <select
          id="tarif-nature"
          value={p.nature}
          onChange={(evenement) => {
            p.choisirNature(evenement.target.value as Nature);
          }}
        >
          {NATURES.map((nature) => (
            <option key={nature} value={nature}>
              {t(`ressources.natures.${nature}`)}
            </option>
          ))}
        </select>
      </div>
    </div>
  );
}
