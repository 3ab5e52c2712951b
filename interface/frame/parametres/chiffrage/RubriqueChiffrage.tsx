// The pricing area: preview, default K with its tools, material and labour mark-ups, the
// working day, the rounding of selling prices and the thresholds of the checks.
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../../commun/i18n/traduction";
import { PARAMETRES_DEFAUT, type ParametresEntreprise } from "../../../enregistrements/parametres";
import type { Arrondi, PourcentsK } from "../../../enregistrements/prix";
import { useParametres } from "../../../pricing/parametres";
import { reconstruireEquipes } from "../../../pricing/reglages";
import { useRessources } from "../../../resources/ressources";
import { formaterNombre } from "../../../valeurs/format";
import { ChampNombre } from "../reglages/ChampNombre";
import { useNoyau } from "../reglages/noyau";
import { FraisDepuisCompta, KVise } from "./OutilsK";
import { ResumeK } from "./ResumeK";
import "../reglages/reglages.css";

const POURCENTS_K: readonly (keyof PourcentsK)[] = [
  "fraisChantier",
  "fraisGeneraux",
  "fraisAdministratifs",
  "aleas",
  "benefice",
];

const PAS: readonly string[] = ["1", "5", "10", "100"];
const EXEMPLE_ARRONDI = "213561.3";

type Changement = (parametres: ParametresEntreprise) => ParametresEntreprise;

function useModifier(): (change: Changement) => void {
  return useParametres((etat) => etat.modifier);
}

function CoefficientK() {
  const { t } = useTranslation();
  const k = useParametres((etat) => etat.k);
  const modifier = useModifier();
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.k.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.k.texte")}</p>
      <div className="grille-reglages">
        {POURCENTS_K.map((nom) => (
          <ChampNombre
            key={nom}
            libelle={t(`parametres.k.champs.${nom}`)}
            base={t(
              nom === "fraisChantier" ? "parametres.k.baseDebourse" : "parametres.k.basePrixVente",
            )}
            infobulle={t(`parametres.k.aides.${nom}`)}
            valeur={k[nom]}
            regle={nom === "benefice" ? "libre" : "positif"}
            suffixe="%"
            defaut={PARAMETRES_DEFAUT.k[nom]}
            enregistrer={(valeur) => {
              modifier((parametres) => ({ ...parametres, k: { ...parametres.k, [nom]: valeur } }));
            }}
          />
        ))}
      </div>
      <KVise />
      <FraisDepuisCompta />
    </div>
  );
}

function CoutsMainOeuvre() {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const majoration = useParametres((etat) => etat.majorationMateriaux);
  const charges = useParametres((etat) => etat.chargesSociales);
  const heures = useParametres((etat) => etat.heuresParJour);
  const modifier = useModifier();
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.couts.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.couts.texte")}</p>
      <div className="grille-reglages">
        <ChampNombre
          libelle={t("parametres.k.majoration")}
          base={t("parametres.k.majorationBase")}
          infobulle={t("parametres.k.majorationAide")}
          valeur={majoration}
          regle="positif"
          suffixe="%"
          defaut={PARAMETRES_DEFAUT.majorationMateriaux}
          enregistrer={(majorationMateriaux) => {
            modifier((parametres) => ({ ...parametres, majorationMateriaux }));
          }}
        />
        <ChampNombre
          libelle={t("parametres.mainOeuvre.charges")}
          base={t("parametres.mainOeuvre.chargesBase")}
          infobulle={t("parametres.mainOeuvre.chargesAide")}
          valeur={charges}
          regle="positif"
          suffixe="%"
          defaut={PARAMETRES_DEFAUT.chargesSociales}
          enregistrer={(chargesSociales) => {
            modifier((parametres) => ({ ...parametres, chargesSociales }));
          }}
        />
        <ChampNombre
          libelle={t("parametres.mainOeuvre.heures")}
          valeur={heures}
          regle="strictementPositif"
          suffixe="h"
          aide={<p className="champ-aide">{t("parametres.mainOeuvre.heuresAide")}</p>}
          enregistrer={(heuresParJour) => {
            modifier((parametres) => ({ ...parametres, heuresParJour }));
            // the crews' lines follow the new working day, as one change of the resources
            useRessources
              .getState()
              .appliquer((etat) =>
                reconstruireEquipes(etat, heuresParJour, noyau, () => crypto.randomUUID()),
              );
          }}
        />
      </div>
    </div>
  );
}

function ArrondiPrix() {
  const { t, i18n } = useTranslation();
  const noyau = useNoyau();
  const arrondi = useParametres((etat) => etat.arrondi);
  const devise = useParametres((etat) => etat.devise);
  const modifier = useModifier();
  const changer = (champs: Partial<Arrondi>) => {
    modifier((parametres) => ({ ...parametres, arrondi: { ...parametres.arrondi, ...champs } }));
  };
  const langue = langueCourante(i18n);
  const exemple = noyau.arrondirPrix(EXEMPLE_ARRONDI, arrondi);
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.arrondi.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.arrondi.texte")}</p>
      <div className="grille-reglages">
        <div className="champ" role="group" aria-label={t("parametres.arrondi.pas")}>
          <span className="libelle-groupe">{t("parametres.arrondi.pas")}</span>
          <div className="choix-pas">
            {PAS.map((pas) => (
              <button
                key={pas}
                type="button"
                className="filtre"
                aria-pressed={arrondi.pas === pas}
                onClick={() => {
                  changer({ pas });
                }}
              >
                {pas}
              </button>
            ))}
          </div>
        </div>
        <fieldset className="choix-sens">
          <legend className="libelle-groupe">{t("parametres.arrondi.sens")}</legend>
          {(["proche", "superieur"] as const).map((sens) => (
            <label key={sens} className="case">
              <input
                type="radio"
                name="sens-arrondi"
                checked={arrondi.sens === sens}
                onChange={() => {
                  changer({ sens });
                }}
              />
              <span>
                {t(`parametres.arrondi.sens_${sens}`)}
                <br />
                <small className="texte-secondaire">{t(`parametres.arrondi.aide_${sens}`)}</small>
              </span>
            </label>
          ))}
        </fieldset>
        <div className="exemple-arrondi pleine-largeur">
          <span className="libelle-groupe">{t("parametres.arrondi.exemple")}</span>{" "}
          <bdi dir="ltr">
            {formaterNombre(EXEMPLE_ARRONDI, langue, 2)} →{" "}
            {exemple.ok ? `${formaterNombre(exemple.resultat, langue, 2)} ${devise}` : "—"}
          </bdi>
        </div>
      </div>
    </div>
  );
}

function Controles() {
  const { t } = useTranslation();
  const diagnostics = useParametres((etat) => etat.diagnostics);
  const modifier = useModifier();
  const changer = (champ: keyof typeof diagnostics) => (valeur: string) => {
    modifier((parametres) => ({
      ...parametres,
      diagnostics: { ...parametres.diagnostics, [champ]: valeur },
    }));
  };
  return (
    <div className="bloc-reglages">
      <h3>{t("parametres.diagnostics.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.diagnostics.texte")}</p>
      <div className="grille-reglages">
        <ChampNombre
          libelle={t("parametres.diagnostics.margeMin")}
          base={t("parametres.k.basePrixVente")}
          infobulle={t("parametres.diagnostics.margeMinAide")}
          valeur={diagnostics.margeMin}
          regle="positif"
          suffixe="%"
          defaut={PARAMETRES_DEFAUT.diagnostics.margeMin}
          enregistrer={changer("margeMin")}
        />
        <ChampNombre
          libelle={t("parametres.diagnostics.partMainOeuvreMax")}
          base={t("parametres.k.baseDebourse")}
          infobulle={t("parametres.diagnostics.partMainOeuvreMaxAide")}
          valeur={diagnostics.partMainOeuvreMax}
          regle="positif"
          suffixe="%"
          defaut={PARAMETRES_DEFAUT.diagnostics.partMainOeuvreMax}
          enregistrer={changer("partMainOeuvreMax")}
        />
      </div>
    </div>
  );
}

export function RubriqueChiffrage() {
  return (
    <>
      <ResumeK />
      <CoefficientK />
      <CoutsMainOeuvre />
      <ArrondiPrix />
      <Controles />
    </>
  );
}
