// The signed-in user's password change: the current password, then the new one. The service
// closes the user's other sessions and keeps this one.
import { useState, type SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { changerMotDePasse } from "../../session/session";
import { ChampMotDePasse } from "./champs";
import { LONGUEUR_MIN_MOT_DE_PASSE, messageErreurCompte } from "./codeErreur";
import "./compte.css";

export function PageMotDePasse({
  changer = changerMotDePasse,
}: {
  changer?: (motDePasse: string, nouveauMotDePasse: string) => Promise<void>;
}) {
  const { t } = useTranslation();
  const [actuel, setActuel] = useState("");
  const [nouveau, setNouveau] = useState("");
  const [erreur, setErreur] = useState<string | null>(null);
  const [fait, setFait] = useState(false);
  const [enCours, setEnCours] = useState(false);

  const envoyer = async (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    setErreur(null);
    setFait(false);
    if (nouveau.length < LONGUEUR_MIN_MOT_DE_PASSE) {
      setErreur(messageErreurCompte(t, { code: "mot_de_passe_court" }));
      return;
    }
    setEnCours(true);
    try {
      await changer(actuel, nouveau);
      setActuel("");
      setNouveau("");
      setFait(true);
    } catch (echec) {
      setErreur(messageErreurCompte(t, echec));
    } finally {
      setEnCours(false);
    }
  };

  return (
    <div className="page-mot-de-passe">
      <form className="carte-compte" onSubmit={(evenement) => void envoyer(evenement)} noValidate>
        <h1>{t("compte.motDePasse.titre")}</h1>
        <p className="texte-secondaire">{t("compte.motDePasse.texte")}</p>
        <ChampMotDePasse
          libelle={t("compte.motDePasse.actuel")}
          valeur={actuel}
          changer={setActuel}
          nouveau={false}
        />
        <ChampMotDePasse
          libelle={t("compte.motDePasse.nouveau")}
          valeur={nouveau}
          changer={setNouveau}
          nouveau
        />
        {erreur && (
          <p className="message-erreur" role="alert">
            {erreur}
          </p>
        )}
        {fait && <p role="status">{t("compte.motDePasse.fait")}</p>}
        <button
          type="submit"
          className="bouton bouton-principal bouton-large"
          disabled={enCours}
          aria-busy={enCours}
        >
          {enCours && <span className="roue" aria-hidden="true" />}
          {t("compte.motDePasse.valider")}
        </button>
      </form>
    </div>
  );
}
