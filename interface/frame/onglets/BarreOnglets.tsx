// The tab bar at the top of the main column: home, then one tab per open project.
import { Link, useNavigate, useParams } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { useNomsAffaires } from "../../projects/affaireAffichee";
import { IconeAccueil, IconeFermer } from "../../commun/icones";
import { SECTION_DEFAUT } from "../../projects/listeOnglets";
import { useOnglets } from "../../projects/onglets";
import "./onglets.css";

export function BarreOnglets() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { affaireId } = useParams({ strict: false });
  const onglets = useOnglets((etat) => etat.onglets);
  const fermer = useOnglets((etat) => etat.fermer);
  const noms = useNomsAffaires();
  const visibles = onglets.filter((onglet) => Object.hasOwn(noms, onglet.id));
  const projetOuvert = affaireId !== undefined && Object.hasOwn(noms, affaireId);

  const fermerOnglet = (id: string) => {
    // a deleted project keeps its hidden tab until the data is in step: never land on it
    const voisin = fermer(id, (autre) => Object.hasOwn(noms, autre));
    if (id !== affaireId) return;
    if (voisin) {
      void navigate({
        to: "/affaires/$affaireId/$section",
        params: { affaireId: voisin.id, section: voisin.section ?? SECTION_DEFAUT },
      });
    } else {
      void navigate({ to: "/affaires" });
    }
  };

  return (
    <div className="barre-onglets" role="tablist" aria-label={t("nav.accueil")}>
      <Link
        to="/affaires"
        role="tab"
        aria-selected={!projetOuvert}
        className={projetOuvert ? "onglet onglet-accueil" : "onglet onglet-accueil selectionne"}
        aria-label={t("nav.accueil")}
        data-infobulle={t("infobulles.accueil")}
      >
        <IconeAccueil />
      </Link>
      {visibles.map((onglet) => {
        const nom = noms[onglet.id] ?? onglet.titre;
        const selectionne = onglet.id === affaireId;
        return (
          <div key={onglet.id} className={selectionne ? "onglet selectionne" : "onglet"}>
            <Link
              to="/affaires/$affaireId/$section"
              params={{ affaireId: onglet.id, section: onglet.section ?? SECTION_DEFAUT }}
              role="tab"
              aria-selected={selectionne}
              className="onglet-lien"
            >
              <bdi className="onglet-titre" data-infobulle="" data-infobulle-tronque="">
                {nom}
              </bdi>
            </Link>
            <button
              type="button"
              className="onglet-fermer"
              aria-label={t("onglets.fermer")}
              data-infobulle={t("infobulles.fermerOnglet")}
              data-infobulle-detail={nom}
              onClick={() => {
                fermerOnglet(onglet.id);
              }}
            >
              <IconeFermer />
            </button>
          </div>
        );
      })}
    </div>
  );
}
