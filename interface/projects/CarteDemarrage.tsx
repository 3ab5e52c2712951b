// The getting-started card at the top of the projects home.
import { Link } from "@tanstack/react-router";
import { useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { jetonSession } from "../session/jeton";
import { useParametres } from "../pricing/parametres";
import { useRessources } from "../resources/ressources";
import { adresseService, creerClientService } from "../session/service";
import { useSession, type Moi } from "../session/session";
import { parModification, useAffaires } from "./affaires";
import {
  demarrageMasque,
  etapesDemarrage,
  masquerDemarrage,
  type EtapeDemarrage,
} from "./demarrage";

const client = creerClientService({ base: adresseService(), jeton: jetonSession });

/** Members of the company; undefined when the count fails (the step then stays to do). */
function useNombreMembres(moi: Moi | null): number | undefined {
  const [nombre, setNombre] = useState<number | undefined>();
  const admin = moi?.organisation.role === "admin";
  const organisationId = moi?.organisation.organisationId;
  useEffect(() => {
    if (!admin) return;
    let actif = true;
    client
      .appeler<{ membres?: unknown }>("GET", "/membres")
      .then((reponse) => {
        if (actif) setNombre(Array.isArray(reponse.membres) ? reponse.membres.length : undefined);
      })
      .catch(() => {
        if (actif) setNombre(undefined);
      });
    return () => {
      actif = false;
    };
  }, [admin, organisationId]);
  return nombre;
}

function Cible({
  etape,
  creer,
  children,
}: {
  etape: EtapeDemarrage;
  /** Absent for a member who may not create projects. */
  creer?: (() => void) | undefined;
  children: ReactNode;
}) {
  switch (etape) {
    case "entreprise":
    case "equipe":
      return (
        <Link to="/parametres/$rubrique" params={{ rubrique: etape }} className="tuile-demarrage">
          {children}
        </Link>
      );
    case "affaire":
      if (!creer) return <div className="tuile-demarrage">{children}</div>;
      return (
        <button type="button" className="tuile-demarrage" onClick={creer}>
          {children}
        </button>
      );
    default:
      // the resources pages and the lifecycle are reached from elsewhere
      return <div className="tuile-demarrage">{children}</div>;
  }
}

export function CarteDemarrage({ creer }: { creer?: () => void }) {
  const { t } = useTranslation();
  const moi = useSession((etat) => etat.moi);
  const entreprise = useParametres((etat) => etat.entreprise);
  const affaires = useAffaires((etat) => etat.affaires);
  const ressources = useRessources((etat) => etat.etat);
  const membres = useNombreMembres(moi);
  const organisationId = moi?.organisation.organisationId;
  // companies hidden during this session, for a device whose storage refuses the choice
  const [masquees, setMasquees] = useState<ReadonlySet<string>>(new Set());

  if (!moi || organisationId === undefined) return null;
  if (masquees.has(organisationId) || demarrageMasque(organisationId)) return null;
  const etapes = etapesDemarrage({
    role: moi.organisation.role,
    entreprise,
    affaires: parModification(affaires),
    ressources,
    membres,
  });
  const faites = etapes.filter((e) => e.faite).length;
  if (faites === etapes.length) return null;

  return (
    <section className="carte-demarrage" aria-labelledby="demarrage-titre">
      <header className="carte-demarrage-entete">
        <h2 id="demarrage-titre">{t("demarrage.titre")}</h2>
        <span className="texte-secondaire">
          {t("demarrage.progression", { faites, total: etapes.length })}
        </span>
        <button
          type="button"
          className="bouton bouton-petit"
          onClick={() => {
            masquerDemarrage(organisationId);
            setMasquees((avant) => new Set(avant).add(organisationId));
          }}
        >
          {t("demarrage.masquer")}
        </button>
      </header>
      <ol className="etapes-demarrage">
        {etapes.map(({ etape, faite }) => (
          <li key={etape} className={faite ? "etape-faite" : undefined}>
            <Cible etape={etape} creer={creer}>
              <span className="tuile-marque" aria-hidden="true">
                {faite ? "✓" : ""}
              </span>
              <span className="tuile-titre">{t(`demarrage.etapes.${etape}.titre`)}</span>
              <span className="tuile-texte">{t(`demarrage.etapes.${etape}.texte`)}</span>
            </Cible>
          </li>
        ))}
      </ol>
    </section>
  );
}
