// The tender page with what the frame gives it: the project's figures, its status badge, and the
// submission run through the lifecycle and its confirmation.
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { BadgeStatut } from "../../projects/BadgeStatut";
import { transitionsDe } from "../../projects/cycle";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "../../projects/edition";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { PageOffre } from "../../pricing/offre/PageOffre";
import { useLancementCycle } from "../cycle/useLancementCycle";

export function SectionOffre({ affaire }: { affaire: Affaire }) {
  const { t } = useTranslation();
  const figures = useCalculAffaire(affaire);
  const { lancer, messageRefus } = useLancementCycle(affaire, figures);
  const ecriture = useEcriturePermise();
  const remise = transitionsDe(affaire.statut).find(({ action }) => action === "remettre");
  return (
    <PageOffre
      affaire={affaire}
      figures={figures}
      badge={<BadgeStatut affaire={affaire} />}
      remettre={remise && (() => void lancer(remise))}
      refus={messageRefus}
      verrou={ecriture ? undefined : t(CLE_LECTURE_SEULE)}
    />
  );
}
