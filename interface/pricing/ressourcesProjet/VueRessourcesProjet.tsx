// A project's resources: its library, the frozen or following notice, the currency rule in force,
// the price sources, the summary with the completion, and the catalogue grid with the library's
// and the project's prices. Read-only unless the project is a draft the member may change.
import { useId, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "@tanstack/react-router";
import { date } from "../../commun/format";
import { creerEtatCatalogue } from "../../commun/grille/etatCatalogue";
import { GrilleCatalogue } from "../../commun/grille/GrilleCatalogue";
import { langueCourante } from "../../commun/i18n/traduction";
import type { Bibliotheque, Ressource } from "../../enregistrements/ressources";
import {
  affecterBibliotheque,
  bibliothequeDuProjet,
  couverture,
} from "../../resources/bibliotheques";
import { lecteursGrille, useNoyau } from "../../resources/noyauPage";
import { deviseDuProjet } from "../../resources/prixProjet";
import { useRessources } from "../../resources/ressources";
import { useRaccourcisHistorique } from "../../store/clavier";
import { useParametres } from "../parametres";
import { usePrix } from "../prix";
import {
  FILTRES_RESSOURCES_PROJET,
  lignesRessourcesProjet,
  ressourcesSansPrix,
  useRessourcesNecessaires,
  type FiltreRessourcesProjet,
} from "./besoins";
import { colonnesRessourcesProjet } from "./colonnesRessourcesProjet";
import { DialogueCompletion } from "./DialogueCompletion";
import "../../resources/ressources.css";
import "./ressourcesProjet.css";

interface ProprietesVueRessourcesProjet {
  readonly affaireId: string;
  readonly modifiable: boolean;
  /** The project's own currency, used when its library sets none. */
  readonly devise: string;
  /** Needed resources whose library price is old, as the project's figures count them. */
  readonly prixAnciens: number;
  readonly maintenant?: () => Date;
}

const horloge = () => new Date();

export function VueRessourcesProjet(p: ProprietesVueRessourcesProjet) {
  const { affaireId: projet, modifiable } = p;
  const maintenant = p.maintenant ?? horloge;
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const idChoix = useId();
  const choixBibliotheque = useRef<HTMLSelectElement>(null);
  const capteur = useRef<HTMLInputElement>(null);
  const [grille] = useState(creerEtatCatalogue);
  const [filtre, setFiltre] = useState<FiltreRessourcesProjet>("besoins");
  const [recherche, setRecherche] = useState("");
  const [completion, setCompletion] = useState(false);

  const etat = useRessources((store) => store.etat);
  const { appliquer, annuler, retablir } = useRessources.getState();
  useRaccourcisHistorique({ annuler, retablir });
  const gel = usePrix((store) => store.projets[projet]?.gel);
  const deviseEntreprise = useParametres((store) => store.devise);
  const necessaires = useRessourcesNecessaires(projet);

  const bibliothequeId = bibliothequeDuProjet(etat, projet);
  const bibliotheque = bibliothequeId === null ? undefined : etat.bibliotheques[bibliothequeId];
  const { devise, regle } = deviseDuProjet(etat, projet, p.devise, deviseEntreprise);
  // old prices are counted against today's start, so the figures change once a day
  const jour = `${maintenant().toISOString().slice(0, 10)}T00:00:00.000Z`;

  const colonnes = useMemo(
    () =>
      colonnesRessourcesProjet({
        t,
        langue,
        noyau,
        etat,
        projet,
        bibliotheque,
        devise,
        necessaires,
        maintenant: new Date(jour),
        appliquer,
      }),
    [t, langue, noyau, etat, projet, bibliotheque, devise, necessaires, jour, appliquer],
  );
  const lignes = useMemo(
    () => lignesRessourcesProjet(etat, projet, necessaires, filtre, recherche),
    [etat, projet, necessaires, filtre, recherche],
  );
  const manquantes = useMemo(
    () => ressourcesSansPrix(etat, projet, necessaires),
    [etat, projet, necessaires],
  );
  const anciens = p.prixAnciens;
  const propres = Object.keys(etat.surcharges[projet] ?? {}).length;
  const total = etat.ordreRessources.length;

  const libelleBibliotheque = (b: Bibliotheque) =>
    [
      b.nom || t("ressources.bibliotheques.sansNom"),
      ...(b.zone ? [b.zone] : []),
      b.devise,
      t(`ressources.bibliotheques.types.${b.origine?.type ?? "entreprise"}`),
      `${String(Object.keys(b.prix).length)}/${String(total)}`,
    ].join(" · ");

  const vide = (() => {
    if (total === 0) return <p className="etat-vide">{t("ressources.projet.catalogueVide")}</p>;
    if (filtre !== "besoins" || lignes.length > 0 || recherche.trim() !== "") return null;
    return (
      <div className="etat-vide">
        <h3>{t("ressources.projet.videTitre")}</h3>
        <p className="texte-secondaire">{t("ressources.projet.videTexte")}</p>
        <Link
          to="/affaires/$affaireId/$section"
          params={{ affaireId: projet, section: "prix" }}
          className="lien"
        >
          {t("ressources.projet.videLien")}
        </Link>
      </div>
    );
  })();

  return (
    <section className="vue-ressources-projet" aria-labelledby="ressources-projet-titre">
      <h2 id="ressources-projet-titre" className="visuellement-cache">
        {t("affaire.sections.bibliotheque.titre")}
      </h2>
      <div className="entete-ressources-projet">
        <div className="champ choix-bibliotheque-projet">
          <label htmlFor={idChoix} data-infobulle={t("ressources.infobulles.uneSeule")}>
            {t("ressources.projet.attribuee")}
          </label>
          <select
            id={idChoix}
            ref={choixBibliotheque}
            value={bibliothequeId ?? ""}
            disabled={!modifiable}
            onChange={(evenement) => {
              const choisie = evenement.target.value === "" ? null : evenement.target.value;
              appliquer((courant) => affecterBibliotheque(courant, projet, choisie));
            }}
          >
            <option value="">{t("ressources.projet.aucune")}</option>
            {etat.ordreBibliotheques.flatMap((id) => {
              const b = etat.bibliotheques[id];
              return b ? (
                <option key={id} value={id}>
                  {libelleBibliotheque(b)}
                </option>
              ) : (
                []
              );
            })}
          </select>
        </div>
        <div className="avis-ressources-projet">
          <p className={gel ? "avis-gel avis-fige" : "avis-gel"} role="status">
            {gel
              ? gel.bibliotheque
                ? t("ressources.projet.figes", {
                    date: date(gel.date, langue),
                    bibliotheque: gel.bibliotheque.nom || t("ressources.bibliotheques.sansNom"),
                    periode: gel.bibliotheque.periode,
                  })
                : t("ressources.projet.figesSansBibliotheque", { date: date(gel.date, langue) })
              : t("ressources.projet.gel")}
          </p>
          <p className="texte-secondaire ligne-devise">
            {t(`ressources.projet.devise.${regle}`, { devise })}
          </p>
        </div>
      </div>

      {modifiable && (
        <div
          className="sources-prix"
          role="group"
          aria-label={t("ressources.projet.sourcesPrixTitre")}
        >
          <button
            type="button"
            className={bibliotheque ? "source-prix source-prix-active" : "source-prix"}
            onClick={() => choixBibliotheque.current?.focus()}
          >
            <strong>{t("ressources.projet.sourcesPrix.bibliotheque.titre")}</strong>
            <span className="texte-secondaire">
              {t("ressources.projet.sourcesPrix.bibliotheque.texte")}
            </span>
          </button>
          <button
            type="button"
            className="source-prix"
            onClick={() => {
              setFiltre(manquantes.length > 0 ? "sansPrix" : "besoins");
              capteur.current?.focus({ preventScroll: true });
            }}
          >
            <strong>{t("ressources.projet.sourcesPrix.saisie.titre")}</strong>
            <span className="texte-secondaire">
              {t("ressources.projet.sourcesPrix.saisie.texte")}
            </span>
          </button>
        </div>
      )}

      <div className="resume-ressources-projet">
        {bibliotheque && (
          <span>{t("ressources.projet.couverture", { ...couverture(etat, bibliotheque.id) })}</span>
        )}
        <span className={manquantes.length > 0 ? "resume-manquants" : undefined}>
          {t("ressources.compteurs.utiliseesSansPrix", {
            count: necessaires.size,
            manquants: manquantes.length,
          })}
        </span>
        {anciens > 0 && (
          <span className="prix-ancien">
            ⚠ {t("affaire.parcours.prixAnciens", { count: anciens })}
          </span>
        )}
        {modifiable && manquantes.length > 0 && (
          <button
            type="button"
            className="bouton bouton-principal"
            onClick={() => {
              setCompletion(true);
            }}
          >
            {t("ressources.compteurs.completer", { count: manquantes.length })}
          </button>
        )}
      </div>

      <div className="barre-catalogue">
        <input
          type="search"
          className="recherche-catalogue"
          value={recherche}
          placeholder={t("ressources.rechercher")}
          aria-label={t("ressources.rechercher")}
          onChange={(evenement) => {
            setRecherche(evenement.target.value);
          }}
        />
        <div
          className="filtres-catalogue"
          role="group"
          aria-label={t("ressources.projet.filtres.titre")}
        >
          {FILTRES_RESSOURCES_PROJET.map((choix) => (
            <button
              key={choix}
              type="button"
              className="filtre"
              aria-pressed={filtre === choix}
              onClick={() => {
                setFiltre(choix);
              }}
            >
              {t(`ressources.projet.filtres.${choix}`)}
            </button>
          ))}
        </div>
        <span className="compteurs-catalogue">
          {t("ressources.compteurs.surcharges", { count: propres })}
        </span>
      </div>

      {vide ?? (
        <GrilleCatalogue<Ressource>
          id="ressources-projet"
          etiquette={t("affaire.sections.bibliotheque.titre")}
          grille={grille}
          lignes={lignes}
          colonnes={colonnes}
          lecteurs={lecteursGrille(noyau)}
          lectureSeule={!modifiable}
          capteur={capteur}
          historique={{ annuler, retablir }}
          classeRangee={(r) =>
            Object.hasOwn(etat.surcharges[projet] ?? {}, r.id) ? "rangee-prix-projet" : undefined
          }
          vide={<p className="etat-vide">{t("ressources.aucunResultat")}</p>}
        />
      )}

      {completion && (
        <DialogueCompletion
          projet={projet}
          ressources={manquantes}
          devise={devise}
          noyau={noyau}
          maintenant={maintenant}
          fermer={() => {
            setCompletion(false);
          }}
        />
      )}
    </section>
  );
}
