// Two tools that write a K percentage: the profit that gives a target K, and the overheads rate
// worked out from the annual accounts.
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../../commun/i18n/traduction";
import { useParametres } from "../../../pricing/parametres";
import { beneficePourKVise, memesPourcents, tauxFraisGeneraux } from "../../../pricing/reglages";
import { formaterNombre } from "../../../valeurs/format";
import { ChampNombre } from "../reglages/ChampNombre";
import { useNoyau } from "../reglages/noyau";

export function KVise() {
  const { t, i18n } = useTranslation();
  const id = useId();
  const noyau = useNoyau();
  const k = useParametres((etat) => etat.k);
  const modifier = useParametres((etat) => etat.modifier);
  const [texte, setTexte] = useState("");
  const benefice = texte.trim() === "" ? null : beneficePourKVise(texte, k, noyau);
  return (
    <div className="outil-reglages">
      <h4>{t("parametres.k.kVise")}</h4>
      <p className="champ-aide">{t("parametres.k.kViseAide")}</p>
      <div className="outil-ligne">
        <div className="champ">
          <label htmlFor={id}>{t("parametres.k.kViseChamp")}</label>
          <input
            id={id}
            inputMode="decimal"
            dir="ltr"
            placeholder="1,36"
            value={texte}
            onChange={(e) => {
              setTexte(e.target.value);
            }}
          />
        </div>
        <button
          type="button"
          className="bouton"
          disabled={benefice === null}
          onClick={() => {
            if (benefice === null) return;
            modifier((parametres) => ({ ...parametres, k: { ...parametres.k, benefice } }));
            setTexte("");
          }}
        >
          {t("parametres.k.appliquerK")}
        </button>
        {texte.trim() !== "" && (
          <p role="status">
            {benefice === null
              ? t("parametres.k.kViseImpossible")
              : t("parametres.k.kViseResultat", {
                  benefice: formaterNombre(benefice, langueCourante(i18n), 2),
                })}
          </p>
        )}
      </div>
    </div>
  );
}

export function FraisDepuisCompta() {
  const { t, i18n } = useTranslation();
  const noyau = useNoyau();
  const comptabilite = useParametres((etat) => etat.comptabilite);
  const fraisGeneraux = useParametres((etat) => etat.k.fraisGeneraux);
  const devise = useParametres((etat) => etat.devise);
  const modifier = useParametres((etat) => etat.modifier);
  const taux = tauxFraisGeneraux(comptabilite, noyau);
  const changer = (champ: keyof typeof comptabilite) => (valeur: string) => {
    modifier((parametres) => ({
      ...parametres,
      comptabilite: { ...parametres.comptabilite, [champ]: valeur },
    }));
  };
  return (
    <div className="outil-reglages">
      <h4>{t("parametres.k.depuisCompta")}</h4>
      <div className="outil-ligne">
        <ChampNombre
          libelle={t("parametres.k.fraisAnnuels")}
          valeur={comptabilite.fraisGenerauxAnnuels}
          regle="positif"
          suffixe={devise}
          enregistrer={changer("fraisGenerauxAnnuels")}
        />
        <ChampNombre
          libelle={t("parametres.k.caPrevu")}
          valeur={comptabilite.caPrevu}
          regle="positif"
          suffixe={devise}
          enregistrer={changer("caPrevu")}
        />
      </div>
      <div className="outil-ligne">
        <p role="status">
          {taux === null
            ? t("parametres.k.saisirCompta")
            : t("parametres.k.resultatCompta", {
                fg: formaterNombre(taux, langueCourante(i18n), 2),
              })}
        </p>
        <button
          type="button"
          className="bouton"
          disabled={taux === null || memesPourcents(taux, fraisGeneraux, noyau)}
          onClick={() => {
            if (taux === null) return;
            modifier((parametres) => ({
              ...parametres,
              k: { ...parametres.k, fraisGeneraux: taux },
            }));
          }}
        >
          {t("parametres.k.utiliser")}
        </button>
      </div>
    </div>
  );
}
