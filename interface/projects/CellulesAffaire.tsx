// What the projects home shows of one project: its amount, its deadline and its next step.
import { Link } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { date, pourcentage } from "../commun/format";
import { formaterMontant as montant } from "../valeurs/format";
import { langueCourante } from "../commun/i18n/traduction";
import type { EtapeSuivante, ResumeProjet } from "../valeurs/chiffrage";
import type { Affaire } from "../enregistrements/affaire";
import { etatEcheance } from "./echeance";

export function MontantAffaire({ resume }: { resume: ResumeProjet | null | undefined }) {
  const { t, i18n } = useTranslation();
  // lots without any item are no take-off yet either
  if (!resume || resume.postes === 0) {
    return <span className="texte-secondaire">{t("affaires.carte.sansMetre")}</span>;
  }
  if (resume.incomplets >= resume.postes) {
    return <span className="texte-secondaire">{t("affaires.carte.sansPrix")}</span>;
  }
  const incomplet = resume.incomplets > 0;
  const infobulle = incomplet
    ? t("affaires.nombres.montantIncomplet", { count: resume.incomplets, total: resume.postes })
    : t("affaires.infobulles.montant");
  return (
    <span className="montant-affaire nombre" data-infobulle={infobulle}>
      {incomplet && (
        <span className="montant-incomplet" aria-label={infobulle}>
          !
        </span>
      )}
      {montant(resume.totalHt, resume.devise, langueCourante(i18n))}
    </span>
  );
}

export function EcheanceAffaire({ affaire }: { affaire: Affaire }) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  if (affaire.dateLimiteRemise === null) return <span>—</span>;
  const etat = etatEcheance(affaire, new Date());
  const quand =
    etat && new Intl.RelativeTimeFormat(langue, { numeric: "auto" }).format(etat.jours, "day");
  return (
    <span className="echeance-affaire">
      <span className="nombre">{date(affaire.dateLimiteRemise, langue)}</span>
      {etat?.niveau === "depassee" && (
        <span className="echeance-depassee">{t("affaires.echeance.depassee", { quand })}</span>
      )}
      {etat?.niveau === "proche" && <span className="echeance-proche">{quand}</span>}
    </span>
  );
}

/** The next step as a link to its section; in full form, with the progress bar before it. */
export function EtapeAffaire({
  affaire,
  etape,
  complete = false,
}: {
  affaire: Affaire;
  etape: EtapeSuivante;
  complete?: boolean;
}) {
  const { t, i18n } = useTranslation();
  const texte = t(`affaires.etapes.${etape.code}`, { count: etape.nombre ?? 0 });
  const avecBarre = complete && ["mesurer", "chiffrer", "remettre"].includes(etape.code);
  return (
    <span className={complete ? "etape-affaire etape-complete" : "etape-affaire"}>
      {avecBarre && (
        <>
          <progress
            className={etape.progression === 100 ? "avancement avancement-fini" : "avancement"}
            max={100}
            value={etape.progression}
            aria-label={t("affaires.carte.avancement")}
          />
          <span className="nombre">{pourcentage(etape.progression, langueCourante(i18n))}</span>
        </>
      )}
      {etape.section === null ? (
        <span>{texte}</span>
      ) : (
        <Link
          to="/affaires/$affaireId/$section"
          params={{ affaireId: affaire.id, section: etape.section }}
          className="lien"
        >
          {texte}
        </Link>
      )}
    </span>
  );
}
