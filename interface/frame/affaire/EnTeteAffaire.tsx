// The project header: name, client, country and currency, status and lifecycle, then the
// section below it.
import { Link } from "@tanstack/react-router";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { ParcoursEtude } from "../../projects/ParcoursEtude";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { ActionsCycle } from "../cycle/ActionsCycle";
import { BandeauStatut } from "../cycle/BandeauStatut";
import { nomPays } from "../../commun/format";
import { IconeRetour } from "../../commun/icones";
import { langueCourante } from "../../commun/i18n/traduction";
import { BadgeStatut } from "../../projects/BadgeStatut";
import "./affaire.css";

export function AffaireIntrouvable() {
  const { t } = useTranslation();
  return (
    <div className="page etat-vide">
      <h1>{t("affaire.introuvable")}</h1>
      <Link to="/affaires" className="lien">
        <IconeRetour />
        {t("infobulles.accueil")}
      </Link>
    </div>
  );
}

// The lifecycle actions with the project's figures for the submission's confirmation. The figures
// follow every take-off edit: these actions redraw for them, not the whole header.
function ActionsAffaire({ affaire }: { affaire: Affaire }) {
  return <ActionsCycle affaire={affaire} calcul={useCalculAffaire(affaire)} />;
}

export function EnTeteAffaire({ affaire, children }: { affaire: Affaire; children: ReactNode }) {
  const { i18n } = useTranslation();
  const precisions = [
    ...(affaire.client ? [affaire.client] : []),
    nomPays(affaire.pays, langueCourante(i18n)),
    affaire.devise,
  ];
  return (
    <div className="page page-affaire">
      <header className="entete-affaire">
        <div className="entete-affaire-titres">
          <h1>
            <bdi>{affaire.nom}</bdi>
          </h1>
          <p className="texte-secondaire">
            {precisions.map((texte, rang) => (
              <span key={rang}>
                {rang > 0 && " · "}
                <bdi>{texte}</bdi>
              </span>
            ))}
          </p>
          <ParcoursEtude affaire={affaire} />
        </div>
        <div className="entete-affaire-statut">
          <BadgeStatut affaire={affaire} />
          <ActionsAffaire affaire={affaire} />
        </div>
      </header>
      <BandeauStatut affaire={affaire} />
      {children}
    </div>
  );
}
