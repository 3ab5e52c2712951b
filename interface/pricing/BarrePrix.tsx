// The pricing page's toolbar: undo and redo, the totals, automatic linking, the project's
// library and the detail panel's toggle.
import { useTranslation } from "react-i18next";
import { langueCourante } from "../commun/i18n/traduction";
import { IconeAnnuler, IconeDetails, IconeRetablir } from "../takeoff/icones";
import type { FiguresProjet } from "../valeurs/chiffrage";
import { formaterMontant, formaterNombre } from "../valeurs/format";

interface ProprietesBarrePrix {
  readonly modifiable: boolean;
  readonly peutAnnuler: boolean;
  readonly peutRetablir: boolean;
  readonly annuler: () => void;
  readonly retablir: () => void;
  readonly figures: FiguresProjet | undefined;
  /** The project's library name, null without one. */
  readonly bibliotheque: string | null;
  /** Opens the automatic linking; the button is disabled until one is given. */
  readonly lierAutomatiquement: (() => void) | undefined;
  readonly detailsOuverts: boolean;
  readonly basculerDetails: () => void;
}

export function BarrePrix(p: ProprietesBarrePrix) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const totaux = p.figures?.totaux;
  const devise = p.figures?.devise ?? "";
  const complet = totaux !== undefined && totaux.chiffres === totaux.postes;
  return (
    <div className="prix-outils" role="toolbar" aria-label={t("affaire.sections.prix.titre")}>
      <button
        type="button"
        className="bouton bouton-icone"
        aria-label={t("metre.actions.annuler")}
        data-infobulle={t("metre.actions.annuler")}
        data-infobulle-raccourci="Ctrl+Z"
        disabled={!p.modifiable || !p.peutAnnuler}
        onClick={p.annuler}
      >
        <IconeAnnuler />
      </button>
      <button
        type="button"
        className="bouton bouton-icone"
        aria-label={t("metre.actions.retablir")}
        data-infobulle={t("metre.actions.retablir")}
        data-infobulle-raccourci="Ctrl+Shift+Z"
        disabled={!p.modifiable || !p.peutRetablir}
        onClick={p.retablir}
      >
        <IconeRetablir />
      </button>
      {totaux && (
        <>
          <span className={`badge-totaux ${complet ? "badge-complet" : "badge-incomplet"}`}>
            {t("prix.totaux.chiffres", { chiffres: totaux.chiffres, postes: totaux.postes })}
          </span>
          <span className="total-prix" data-infobulle={t("prix.infobulles.totalDebourse")}>
            {t("prix.totaux.debourse")}{" "}
            <strong data-total="debourse">
              {formaterMontant(totaux.debourse, devise, langue)}
            </strong>
          </span>
          <span className="total-prix" data-infobulle={t("prix.infobulles.totalVente")}>
            {t("prix.totaux.vente")}{" "}
            <strong data-total="vente">{formaterMontant(totaux.vente, devise, langue)}</strong>
          </span>
          {totaux.marge !== null && (
            <span className="total-prix" data-infobulle={t("prix.infobulles.margeGlobale")}>
              {t("prix.totaux.marge")}{" "}
              <strong data-total="marge">{formaterNombre(totaux.marge, langue, 1)} %</strong>
            </span>
          )}
        </>
      )}
      {p.modifiable && (
        <button
          type="button"
          className="bouton"
          disabled={p.lierAutomatiquement === undefined}
          data-infobulle={t("prix.liaison.titre")}
          data-infobulle-detail={t("prix.liaison.bulle")}
          onClick={p.lierAutomatiquement}
        >
          {t("prix.liaison.bouton")}
        </button>
      )}
      <span className="prix-bibliotheque" data-infobulle={t("prix.infobulles.bibliotheque")}>
        {t("prix.bibliotheque")} : <bdi>{p.bibliotheque ?? t("ressources.projet.aucune")}</bdi>
      </span>
      <button
        type="button"
        className="bouton"
        aria-pressed={p.detailsOuverts}
        onClick={p.basculerDetails}
      >
        <IconeDetails /> {t("metre.actions.details")}
      </button>
    </div>
  );
}
