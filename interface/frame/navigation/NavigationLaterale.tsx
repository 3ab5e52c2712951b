// The side navigation: product mark, main entries, the open project's menu, the account block.
import { Link, useParams } from "@tanstack/react-router";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAffaireAffichee } from "../../projects/affaireAffichee";
import {
  IconeAffaires,
  IconeDeplier,
  IconeParametres,
  IconeReplier,
  IconeRessources,
} from "../../commun/icones";
import { ecrireRaccourci } from "../../commun/infobulles/raccourci";
import { Logo } from "../../commun/Logo";
import { MenuAffaire } from "./MenuAffaire";
import "./navigation.css";

interface Proprietes {
  compte: ReactNode;
  replie: boolean;
  basculer: () => void;
}

export function NavigationLaterale({ compte, replie, basculer }: Proprietes) {
  const { t } = useTranslation();
  const { affaireId } = useParams({ strict: false });
  const affaire = useAffaireAffichee(affaireId);
  const libelleBascule = t(replie ? "nav.deplier" : "nav.replier");

  const entree = (
    chemin: "/affaires" | "/ressources" | "/parametres",
    libelle: string,
    icone: ReactNode,
  ) => (
    <Link
      to={chemin}
      className="nav-entree"
      activeOptions={{ exact: chemin === "/affaires" }}
      activeProps={{ className: "nav-entree actif", "aria-current": "page" }}
      aria-label={replie ? libelle : undefined}
      data-infobulle={replie ? libelle : undefined}
    >
      {icone}
      {!replie && <span className="nav-libelle">{libelle}</span>}
    </Link>
  );

  return (
    <aside className={replie ? "navigation replie" : "navigation"}>
      <div className="nav-haut">
        {!replie && (
          <Link to="/affaires" className="nav-logo" aria-label={t("nav.accueil")}>
            <Logo />
          </Link>
        )}
        <button
          type="button"
          className="nav-bascule"
          aria-label={libelleBascule}
          aria-expanded={!replie}
          data-infobulle={libelleBascule}
          data-infobulle-raccourci={ecrireRaccourci({ touche: "B", commande: true })}
          onClick={basculer}
        >
          {replie ? <IconeDeplier /> : <IconeReplier />}
        </button>
      </div>
      <div className="nav-defilement">
        <nav className="nav-principale" aria-label={t("nav.accueil")}>
          {entree("/affaires", t("nav.affaires"), <IconeAffaires />)}
          {entree("/ressources", t("nav.ressources"), <IconeRessources />)}
          {entree("/parametres", t("nav.parametres"), <IconeParametres />)}
        </nav>
        {affaire && <MenuAffaire affaire={affaire} replie={replie} />}
      </div>
      <div className="nav-bas">{compte}</div>
    </aside>
  );
}
