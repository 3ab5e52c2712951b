// Under the header of a project that left its study: since when, what it means, and the way
// back to the study when there is one (disabled for a reader).
import { useTranslation } from "react-i18next";
import { dateDuStatut } from "../../projects/affaires";
import { type Affaire } from "../../enregistrements/affaire";
import { executerAction, transitionsDe } from "../../projects/cycle";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "../../projects/edition";
import { confirmer } from "../../commun/confirmation/confirmation";
import { date } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import { demandeCycle } from "./demandeCycle";
import "./cycle.css";

export function BandeauStatut({ affaire }: { affaire: Affaire }) {
  const { t, i18n } = useTranslation();
  const ecriture = useEcriturePermise();
  if (affaire.statut === "brouillon") return null;
  const depuis = dateDuStatut(affaire, affaire.statut);
  const retour = transitionsDe(affaire.statut).find(
    (transition) => transition.vers === "brouillon",
  );
  return (
    <div className="bandeau-statut" role="status">
      <span>
        <strong>{t(`affaires.statuts.${affaire.statut}`)}</strong>
        {depuis && ` ${t("cycle.le", { date: date(depuis, langueCourante(i18n)) })}`}
      </span>
      <span>{t(`cycle.bandeaux.${affaire.statut}`)}</span>
      {retour && (
        <button
          type="button"
          className="bouton bouton-petit"
          disabled={!ecriture}
          data-infobulle={ecriture ? undefined : t(CLE_LECTURE_SEULE)}
          onClick={() =>
            void confirmer(demandeCycle(t, retour)).then((oui) => {
              if (oui) executerAction(affaire.id, retour.action);
            })
          }
        >
          {t(`cycle.actions.${retour.action}`)}
        </button>
      )}
    </div>
  );
}
