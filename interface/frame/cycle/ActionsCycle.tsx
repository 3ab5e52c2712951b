// The project's lifecycle at the right of its header: main actions as buttons, the others in a
// menu, each confirmed before it runs; a submission's confirmation shows the project's figures,
// and a freeze the core refuses is said under the actions. A reader sees them disabled.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { executerAction, transitionsDe, type Transition } from "../../projects/cycle";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "../../projects/edition";
import { confirmer } from "../../commun/confirmation/confirmation";
import { IconePlus } from "../../commun/icones";
import { langueCourante } from "../../commun/i18n/traduction";
import { MenuDeroulant } from "../../commun/MenuDeroulant";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { demandeCycle } from "./demandeCycle";
import { etatRemiseDe } from "./etatRemise";
import "./cycle.css";

/** The core's refusals that have their own text; any other is an unexpected error. */
const REFUS_EXPLIQUES: readonly string[] = ["calcul", "entree_invalide", "memoire"];

export function ActionsCycle({
  affaire,
  calcul,
}: {
  affaire: Affaire;
  /** The project's latest figures; undefined before the first ones arrive. */
  calcul: FiguresProjet | undefined;
}) {
  const { t, i18n } = useTranslation();
  const transitions = transitionsDe(affaire.statut);
  const principales = transitions.filter((transition) => transition.principale);
  const autres = transitions.filter((transition) => !transition.principale);
  const ecriture = useEcriturePermise();
  const verrou = ecriture ? undefined : t(CLE_LECTURE_SEULE);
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

  return (
    <>
      <div className="actions-cycle">
        {principales.map((transition) => (
          <button
            key={transition.action}
            type="button"
            className="bouton bouton-principal"
            disabled={!ecriture}
            data-infobulle={t(`cycle.aidesActions.${transition.action}`)}
            data-infobulle-detail={verrou}
            onClick={() => void lancer(transition)}
          >
            {t(`cycle.actions.${transition.action}`)}
          </button>
        ))}
        {autres.length > 0 && (
          <div className="menu-ouvre-dessous">
            <MenuDeroulant
              libelle={t("cycle.autresActions")}
              infobulle={t("cycle.autresActions")}
              classeBouton="bouton bouton-icone-texte"
              bouton={() => <IconePlus />}
            >
              {(fermer) =>
                autres.map((transition) => (
                  <button
                    key={transition.action}
                    type="button"
                    role="menuitem"
                    className="menu-entree"
                    disabled={!ecriture}
                    data-infobulle={verrou}
                    onClick={() => {
                      fermer();
                      void lancer(transition);
                    }}
                  >
                    {t(`cycle.actions.${transition.action}`)}
                    <span className="menu-secondaire">
                      {t(`cycle.aidesActions.${transition.action}`)}
                    </span>
                  </button>
                ))
              }
            </MenuDeroulant>
          </div>
        )}
      </div>
      {raison && (
        <p className="message-erreur" role="alert">
          {t(`cycle.refusGel.${raison}`)}
        </p>
      )}
    </>
  );
}
