// A project's status as a coloured badge; its tooltip says since when, else what it means.
import { useTranslation } from "react-i18next";
import { dateDuStatut } from "./affaires";
import { type Affaire } from "../enregistrements/affaire";
import { date } from "../commun/format";
import { langueCourante } from "../commun/i18n/traduction";
import "./badgeStatut.css";

export function BadgeStatut({ affaire }: { affaire: Affaire }) {
  const { t, i18n } = useTranslation();
  const depuis = dateDuStatut(affaire, affaire.statut);
  const detail = depuis
    ? t("cycle.depuis", { date: date(depuis, langueCourante(i18n)) })
    : t(`cycle.aides.${affaire.statut}`);
  return (
    <span
      className={`badge-statut statut-${affaire.statut}`}
      data-infobulle={t(`affaires.statuts.${affaire.statut}`)}
      data-infobulle-detail={detail}
    >
      {t(`affaires.statuts.${affaire.statut}`)}
    </span>
  );
}
