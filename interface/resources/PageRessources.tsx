// The Resources page: header with undo and redo and the active library, and its three tabs
// (catalogue, assemblies, price libraries).
import { Link } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { useRaccourcisHistorique } from "../store/clavier";
import { ecrireRaccourci } from "../commun/infobulles/raccourci";
import { rendreActive } from "./bibliotheques";
import { OngletCatalogue } from "./OngletCatalogue";
import { OngletOuvrages } from "./OngletOuvrages";
import { OngletBibliotheques } from "./bibliotheques/OngletBibliotheques";
import type { ProjetConnu } from "./bibliotheques/CarteBibliotheque";
import { ONGLETS_RESSOURCES, type OngletRessources } from "./onglets";
import { useRessources } from "./ressources";
import "./ressources.css";

interface ProprietesPageRessources {
  readonly onglet: OngletRessources;
  /** Length of a working day in hours (company settings), for the crews. */
  readonly heuresParJour: string;
  /** Every project, for the libraries they use. */
  readonly projets: readonly ProjetConnu[];
  /** The company's currency, proposed for a new library. */
  readonly deviseEntreprise: string;
}

const nouvelId = () => crypto.randomUUID();
const maintenant = () => new Date();

export function PageRessources({
  onglet,
  heuresParJour,
  projets,
  deviseEntreprise,
}: ProprietesPageRessources) {
  const { t } = useTranslation();
  const etat = useRessources((store) => store.etat);
  const peutAnnuler = useRessources((store) => store.passe.length > 0);
  const peutRetablir = useRessources((store) => store.futur.length > 0);
  const { annuler, retablir, appliquer } = useRessources.getState();
  useRaccourcisHistorique({ annuler, retablir });

  return (
    <div className="page page-ressources">
      <header className="page-entete entete-ressources">
        <div>
          <h1>{t("ressources.titre")}</h1>
          <p className="texte-secondaire">{t("ressources.texte")}</p>
        </div>
        <div className="actions-ressources">
          <button
            type="button"
            className="bouton"
            disabled={!peutAnnuler}
            data-infobulle={t("metre.actions.annuler")}
            data-infobulle-detail={t("ressources.infobulles.historique")}
            data-infobulle-raccourci={ecrireRaccourci({ touche: "Z", commande: true })}
            onClick={annuler}
          >
            ↶ {t("metre.actions.annuler")}
          </button>
          <button
            type="button"
            className="bouton"
            disabled={!peutRetablir}
            data-infobulle={t("metre.actions.retablir")}
            data-infobulle-raccourci={ecrireRaccourci({ touche: "Z", commande: true, maj: true })}
            onClick={retablir}
          >
            ↷ {t("metre.actions.retablir")}
          </button>
          <label className="bibliotheque-active">
            <span>{t("ressources.active.libelle")}</span>
            <select
              value={etat.bibliothequeActive ?? ""}
              onChange={(evenement) => {
                const id = evenement.target.value;
                appliquer((courant) => rendreActive(courant, id));
              }}
            >
              {etat.ordreBibliotheques.map((id) => {
                const bibliotheque = etat.bibliotheques[id];
                if (!bibliotheque) return null;
                return (
                  <option key={id} value={id}>
                    {`${bibliotheque.nom || t("ressources.bibliotheques.sansNom")} · ${bibliotheque.devise}`}
                  </option>
                );
              })}
            </select>
          </label>
        </div>
      </header>
      <nav className="onglets-ressources" aria-label={t("ressources.titre")}>
        {ONGLETS_RESSOURCES.map((nom) => (
          <Link
            key={nom}
            to="/ressources/$onglet"
            params={{ onglet: nom }}
            className="onglet-ressources"
            activeProps={{ className: "onglet-ressources actif", "aria-current": "page" }}
          >
            {t(`ressources.onglets.${nom}`)}
          </Link>
        ))}
      </nav>
      {onglet === "catalogue" && <OngletCatalogue nouvelId={nouvelId} maintenant={maintenant} />}
      {onglet === "ouvrages" && (
        <OngletOuvrages nouvelId={nouvelId} heuresParJour={heuresParJour} />
      )}
      {onglet === "bibliotheques" && (
        <OngletBibliotheques
          projets={projets}
          deviseEntreprise={deviseEntreprise}
          nouvelId={nouvelId}
          maintenant={maintenant}
        />
      )}
    </div>
  );
}
