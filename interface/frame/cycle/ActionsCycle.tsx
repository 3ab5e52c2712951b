// The project's lifecycle at the right of its header: main actions as buttons, the others in a
// menu, each confirmed before it runs; a submission's confirmation shows the project's figures,
// and a freeze the core refuses is said under the actions. A reader sees them disabled.
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { transitionsDe } from "../../projects/cycle";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "../../projects/edition";
import { IconePlus } from "../../commun/icones";
import { MenuDeroulant } from "../../commun/MenuDeroulant";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { useLancementCycle } from "./useLancementCycle";
import "./cycle.css";

export function ActionsCycle({
  affaire,
  calcul,
}: {
  affaire: Affaire;
  /** The project's latest figures; undefined before the first ones arrive. */
  calcul: FiguresProjet | undefined;
}) {
  const { t } = useTranslation();
  const transitions = transitionsDe(affaire.statut);
  const principales = transitions.filter((transition) => transition.principale);
  const autres = transitions.filter((transition) => !transition.principale);
  const ecriture = useEcriturePermise();
  const verrou = ecriture ? undefined : t(CLE_LECTURE_SEULE);
  const { lancer, messageRefus } = useLancementCycle(affaire, calcul);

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
      {messageRefus && (
        <p className="message-erreur" role="alert">
          {messageRefus}
        </p>
      )}
    </>
  );
}
