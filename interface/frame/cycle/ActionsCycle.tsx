// The project's lifecycle at the right of its header: main actions as buttons, the others in a
// menu, each confirmed before it runs.
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { executerAction, transitionsDe, type Transition } from "../../projects/cycle";
import { confirmer } from "../../commun/confirmation/confirmation";
import { IconePlus } from "../../commun/icones";
import { MenuDeroulant } from "../../commun/MenuDeroulant";
import { demandeCycle } from "./demandeCycle";
import { etatRemiseDe } from "./etatRemise";
import "./cycle.css";

export function ActionsCycle({ affaire }: { affaire: Affaire }) {
  const { t } = useTranslation();
  const transitions = transitionsDe(affaire.statut);
  const principales = transitions.filter((transition) => transition.principale);
  const autres = transitions.filter((transition) => !transition.principale);

  const lancer = async (transition: Transition) => {
    const remise = transition.action === "remettre" ? etatRemiseDe(affaire.id) : undefined;
    if (await confirmer(demandeCycle(t, transition, remise))) {
      executerAction(affaire.id, transition.action);
    }
  };

  return (
    <div className="actions-cycle">
      {principales.map((transition) => (
        <button
          key={transition.action}
          type="button"
          className="bouton bouton-principal"
          data-infobulle={t(`cycle.aidesActions.${transition.action}`)}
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
  );
}
