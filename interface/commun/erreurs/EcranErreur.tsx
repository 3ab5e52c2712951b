// Shown in place of a view that failed (in the main area) or of the whole window.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { stockage } from "../../store/stockage";
import { CLES, retirerPreference } from "../preferences";
import { messageErreur, rapportErreur } from "./rapport";
import "./erreurs.css";

// The tabs live in the store layer, the display choices among the preferences.
const PREFERENCES_AFFICHAGE = [CLES.vueAffaires, CLES.metreDetails];
const DUREE_COPIE = 2000;

interface Proprietes {
  erreur: unknown;
  pleinEcran: boolean;
  reessayer: () => void;
  /** In-window only: back to the projects list through the router. */
  allerAccueil?: () => void;
}

export function EcranErreur({ erreur, pleinEcran, reessayer, allerAccueil }: Proprietes) {
  const { t } = useTranslation();
  const [copie, setCopie] = useState(false);

  useEffect(() => {
    console.error(erreur);
  }, [erreur]);

  useEffect(() => {
    if (!copie) return;
    const minuterie = setTimeout(() => {
      setCopie(false);
    }, DUREE_COPIE);
    return () => {
      clearTimeout(minuterie);
    };
  }, [copie]);

  const copier = async () => {
    const rapport = rapportErreur(erreur, {
      t,
      page: window.location.pathname,
      date: new Date().toISOString(),
      navigateur: navigator.userAgent,
    });
    try {
      await navigator.clipboard.writeText(rapport);
      setCopie(true);
    } catch (refus) {
      console.error(refus);
    }
  };

  const reinitialiser = async () => {
    stockage.retirer(CLES.onglets);
    for (const cle of PREFERENCES_AFFICHAGE) retirerPreference(cle);
    await stockage.attendreEcritures();
    window.location.assign("/affaires");
  };

  return (
    <section
      className={pleinEcran ? "ecran-erreur ecran-erreur-plein" : "ecran-erreur"}
      role="alert"
      aria-labelledby="erreur-titre"
    >
      <h1 id="erreur-titre">{t("erreur.titre")}</h1>
      <p>{t(pleinEcran ? "erreur.textePleinEcran" : "erreur.texte")}</p>
      <div className="rangee-boutons">
        <button type="button" className="bouton bouton-principal" onClick={reessayer}>
          {t("erreur.reessayer")}
        </button>
        {!pleinEcran && allerAccueil && (
          <button type="button" className="bouton" onClick={allerAccueil}>
            {t("erreur.accueil")}
          </button>
        )}
        <button
          type="button"
          className="bouton"
          onClick={() => {
            window.location.reload();
          }}
        >
          {t("erreur.recharger")}
        </button>
      </div>
      {pleinEcran && (
        <>
          <p>{t("erreur.siPersiste")}</p>
          <div className="rangee-boutons">
            <button type="button" className="bouton" onClick={() => void reinitialiser()}>
              {t("erreur.reinitialiserAffichage")}
            </button>
            <a className="lien" href="/affaires">
              {t("erreur.accueil")}
            </a>
          </div>
        </>
      )}
      <details className="erreur-details">
        <summary>{t("erreur.details")}</summary>
        <p>{t("erreur.signaler")}</p>
        <pre dir="ltr">{messageErreur(erreur)}</pre>
        <button type="button" className="bouton" onClick={() => void copier()}>
          {t(copie ? "erreur.copie" : "erreur.copier")}
        </button>
      </details>
    </section>
  );
}
