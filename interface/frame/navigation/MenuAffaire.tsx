// The open project's sections in the navigation, by group, with the number of items to review
// beside the take-off and pricing entries.
import { Link } from "@tanstack/react-router";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire, Statut } from "../../enregistrements/affaire";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { IconeSection } from "../../commun/icones";
import type { Section } from "../../projects/listeOnglets";
import { alertesMenu } from "./alertesMenu";
import "./navigation.css";

const GROUPES: readonly { titre?: "etude" | "offre" | "execution"; sections: Section[] }[] = [
  { sections: ["apercu"] },
  { titre: "etude", sections: ["metre", "prix", "dqe"] },
  { titre: "offre", sections: ["offre"] },
  { titre: "execution", sections: ["situations", "budget"] },
];

const APRES_SIGNATURE = new Set<Section>(["situations", "budget"]);
const SIGNEE = new Set<Statut>(["gagnee", "execution", "terminee"]);

export function MenuAffaire({ affaire, replie }: { affaire: Affaire; replie: boolean }) {
  const calcul = useCalculAffaire(affaire);
  const { metre, prix } = alertesMenu(calcul?.verifications.sections ?? {});
  return <EntreesMenu affaire={affaire} replie={replie} alertesMetre={metre} alertesPrix={prix} />;
}

interface ProprietesEntrees {
  affaire: Affaire;
  replie: boolean;
  alertesMetre: number;
  alertesPrix: number;
}

// Each take-off edit and each arrival of the figures asks the menu again: the entries redraw
// only when a count, the project or the folding changes.
const EntreesMenu = memo(function EntreesMenu({
  affaire,
  replie,
  alertesMetre,
  alertesPrix,
}: ProprietesEntrees) {
  const { t } = useTranslation();
  const alertes = { metre: alertesMetre, prix: alertesPrix };
  return (
    <nav className="menu-affaire" aria-label={t("affaire.menu")}>
      {!replie && (
        <>
          <div className="nav-titre">{t("affaire.menu")}</div>
          <bdi className="menu-affaire-nom" data-infobulle="" data-infobulle-tronque="">
            {affaire.nom}
          </bdi>
        </>
      )}
      {GROUPES.map(({ titre, sections }) => (
        <div
          key={titre ?? "apercu"}
          role="group"
          aria-label={titre && t(`affaire.groupes.${titre}`)}
        >
          {titre && !replie && <div className="nav-groupe">{t(`affaire.groupes.${titre}`)}</div>}
          {sections.map((section) => {
            const libelle = t(`affaire.sections.${section}.titre`);
            if (APRES_SIGNATURE.has(section) && !SIGNEE.has(affaire.statut)) {
              return (
                <span
                  key={section}
                  className="nav-entree nav-entree-inactive"
                  aria-disabled="true"
                  data-infobulle={replie ? libelle : t("affaire.apresSignature")}
                  data-infobulle-detail={replie ? t("affaire.apresSignature") : undefined}
                  tabIndex={0}
                >
                  <IconeSection section={section} />
                  {!replie && <span className="nav-libelle">{libelle}</span>}
                </span>
              );
            }
            const nombre = section === "metre" || section === "prix" ? alertes[section] : 0;
            const complet =
              nombre > 0
                ? `${libelle} · ${t("affaire.comptes.menuAlertes", { count: nombre })}`
                : libelle;
            return (
              <Link
                key={section}
                to="/affaires/$affaireId/$section"
                params={{ affaireId: affaire.id, section }}
                className="nav-entree"
                activeProps={{ className: "nav-entree actif", "aria-current": "page" }}
                aria-label={replie || nombre > 0 ? complet : undefined}
                data-infobulle={replie ? complet : undefined}
              >
                <IconeSection section={section} />
                {!replie && <span className="nav-libelle">{libelle}</span>}
                {nombre > 0 && (
                  <span className={replie ? "nav-point" : "nav-badge"} aria-hidden="true">
                    {!replie && nombre}
                  </span>
                )}
              </Link>
            );
          })}
        </div>
      ))}
    </nav>
  );
});
