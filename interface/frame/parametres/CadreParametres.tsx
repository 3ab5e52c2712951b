// The settings area: the list of areas, the chosen area's title, text and form, and the save
// indicator.
import { Link } from "@tanstack/react-router";
import { useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useModeles } from "../../projects/modeles";
import { useParametres } from "../../pricing/parametres";
import { useSession } from "../../session/session";
import { useSynchro } from "../../synchro/etat";
import { avisLecture, RUBRIQUES, type Rubrique } from "./rubriques";
import "./parametres.css";

const DUREE_INDICATEUR = 3000;

/** True for 3 seconds after each change of the company settings or templates. */
function useChangementRecent(): boolean {
  const [recent, setRecent] = useState(false);
  useEffect(() => {
    let minuterie: ReturnType<typeof setTimeout> | undefined;
    const signaler = () => {
      setRecent(true);
      clearTimeout(minuterie);
      minuterie = setTimeout(() => {
        setRecent(false);
      }, DUREE_INDICATEUR);
    };
    const desabonnements = [useParametres.subscribe(signaler), useModeles.subscribe(signaler)];
    return () => {
      clearTimeout(minuterie);
      for (const desabonner of desabonnements) desabonner();
    };
  }, []);
  return recent;
}

function IndicateurEnregistrement() {
  const { t } = useTranslation();
  const etat = useSynchro((synchro) => synchro.etat);
  const recent = useChangementRecent();
  return (
    <span className="indicateur-enregistrement" role="status">
      {recent ? t(`compte.synchro.${etat}`) : ""}
    </span>
  );
}

export function CadreParametres({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  return (
    <div className="page page-parametres">
      <header className="page-entete">
        <h1>{t("parametres.titre")}</h1>
        <p className="texte-secondaire">{t("parametres.texte")}</p>
      </header>
      <div className="parametres-corps">
        <nav className="parametres-rubriques" aria-label={t("parametres.titre")}>
          {RUBRIQUES.map((rubrique) => (
            <Link
              key={rubrique}
              to="/parametres/$rubrique"
              params={{ rubrique }}
              className="rubrique-lien"
              activeProps={{ className: "rubrique-lien actif", "aria-current": "page" }}
            >
              {t(`parametres.rubriques.${rubrique}.titre`)}
            </Link>
          ))}
        </nav>
        <div className="parametres-contenu">{children}</div>
      </div>
    </div>
  );
}

/** The area's form is drawn disabled when the signed-in role may not edit it. */
export function RubriqueParametres({
  rubrique,
  children,
}: {
  rubrique: Rubrique;
  children?: ReactNode;
}) {
  const { t } = useTranslation();
  const role = useSession((session) => session.moi?.organisation.role);
  const avis = avisLecture(rubrique, role);
  return (
    <section aria-labelledby="rubrique-titre">
      <div className="rubrique-entete">
        <div>
          <h2 id="rubrique-titre">{t(`parametres.rubriques.${rubrique}.titre`)}</h2>
          <p className="texte-secondaire">{t(`parametres.rubriques.${rubrique}.texte`)}</p>
        </div>
        <IndicateurEnregistrement />
      </div>
      {avis && <p className="avis">{t(avis)}</p>}
      {children && <fieldset disabled={avis !== null}>{children}</fieldset>}
    </section>
  );
}
