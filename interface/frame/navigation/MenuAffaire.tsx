// The open project's sections in the navigation, by group.
import { Link } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import type { Affaire, Statut } from "../../projects/affaires";
import { IconeSection } from "../icones";
import type { Section } from "../onglets/listeOnglets";

const GROUPES: readonly { titre?: "etude" | "offre" | "execution"; sections: Section[] }[] = [
  { sections: ["apercu"] },
  { titre: "etude", sections: ["metre", "prix", "dqe"] },
  { titre: "offre", sections: ["offre"] },
  { titre: "execution", sections: ["situations", "budget"] },
];

const APRES_SIGNATURE = new Set<Section>(["situations", "budget"]);
const SIGNEE = new Set<Statut>(["gagnee", "execution", "terminee"]);

export function MenuAffaire({ affaire, replie }: { affaire: Affaire; replie: boolean }) {
  const { t } = useTranslation();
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
            return (
              <Link
                key={section}
                to="/affaires/$affaireId/$section"
                params={{ affaireId: affaire.id, section }}
                className="nav-entree"
                activeProps={{ className: "nav-entree actif", "aria-current": "page" }}
                aria-label={replie ? libelle : undefined}
                data-infobulle={replie ? libelle : undefined}
              >
                <IconeSection section={section} />
                {!replie && <span className="nav-libelle">{libelle}</span>}
              </Link>
            );
          })}
        </div>
      ))}
    </nav>
  );
}
