// Running a lifecycle action of a project: its confirmation (a submission's shows the project's
// figures and checks), then the action; a freeze the core refuses is kept to be said.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { executerAction, type Transition } from "../../projects/cycle";
import { confirmer } from "../../commun/confirmation/confirmation";
import { langueCourante } from "../../commun/i18n/traduction";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { demandeCycle } from "./demandeCycle";
import { etatRemiseDe } from "./etatRemise";

/** The core's refusals that have their own text; any other is an unexpected error. */
const REFUS_EXPLIQUES: readonly string[] = ["calcul", "entree_invalide", "memoire"];

export function useLancementCycle(affaire: Affaire, calcul: FiguresProjet | undefined) {
  const { t, i18n } = useTranslation();
  // kept with its project: the header stays in place when another project opens
  const [refus, setRefus] = useState<{ affaireId: string; code: string }>();

  const lancer = async (transition: Transition) => {
    setRefus(undefined);
    const remise =
      transition.action === "remettre"
        ? etatRemiseDe(affaire.id, calcul, {
            langue: langueCourante(i18n),
            sansNom: t("metre.selection.sansNom"),
          })
        : undefined;
    if (await confirmer(demandeCycle(t, transition, remise))) {
      const resultat = executerAction(affaire.id, transition.action);
      if (!resultat.fait && resultat.refusGel !== undefined) {
        setRefus({ affaireId: affaire.id, code: resultat.refusGel });
      }
    }
  };
  const raison =
    refus?.affaireId === affaire.id &&
    (REFUS_EXPLIQUES.includes(refus.code) ? refus.code : "interne");
  /** The refused freeze's text, when the last action of this project was refused. */
  const messageRefus = raison ? t(`cycle.refusGel.${raison}`) : undefined;

  return { lancer, messageRefus };
}
