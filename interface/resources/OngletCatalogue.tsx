// The Catalogue tab: search and filters, adding and deleting resources, the mass revision, the
// counters, and the catalogue grid with the prices of the active library.
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { creerEtatCatalogue } from "../commun/grille/etatCatalogue";
import { GrilleCatalogue } from "../commun/grille/GrilleCatalogue";
import { langueCourante } from "../commun/i18n/traduction";
import type { Nature } from "../enregistrements/ressources";
import { NATURES, creerRessource, ouvragesUtilisant, supprimerRessource } from "./catalogue";
import { colonnesCatalogue, ligneCatalogue, usagesRessources } from "./colonnesCatalogue";
import { DialogueRevision } from "./DialogueRevision";
import { famillesDuCatalogue, ressourcesAffichees } from "./filtres";
import { lecteursGrille, useNoyau } from "./noyauPage";
import { bibliothequeModifiable } from "./prixBibliotheque";
import { useRessources } from "./ressources";

interface ProprietesOngletCatalogue {
  readonly nouvelId: () => string;
  readonly maintenant: () => Date;
}

export function OngletCatalogue({ nouvelId, maintenant }: ProprietesOngletCatalogue) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const etat = useRessources((store) => store.etat);
  const { appliquer, annuler, retablir } = useRessources.getState();
  const [grille] = useState(creerEtatCatalogue);
  const capteur = useRef<HTMLInputElement>(null);
  const [recherche, setRecherche] = useState("");
  const [nature, setNature] = useState<Nature | null>(null);
  const [famille, setFamille] = useState<string | null>(null);
  const [revision, setRevision] = useState(false);
  const selection = useStore(grille, (g) => g.selection);

  const bibliotheque =
    etat.bibliothequeActive === null ? undefined : etat.bibliotheques[etat.bibliothequeActive];
  const { id: idBibliotheque, nom: nomBibliotheque, devise } = bibliotheque ?? {};
  const affichee = useMemo(
    () =>
      idBibliotheque === undefined
        ? undefined
        : { id: idBibliotheque, nom: nomBibliotheque ?? "", devise: devise ?? "XOF" },
    [idBibliotheque, nomBibliotheque, devise],
  );
  const prixModifiables = bibliothequeModifiable(etat, etat.bibliothequeActive);
  const { ressources, ordreRessources, ouvrages, ordreOuvrages } = etat;
  const usages = useMemo(
    () => usagesRessources(ouvrages, ordreOuvrages),
    [ouvrages, ordreOuvrages],
  );
  const colonnes = useMemo(
    () =>
      colonnesCatalogue({
        t,
        langue,
        bibliotheque: affichee,
        prixModifiables,
        usages,
        ouvrages,
        appliquer,
        maintenant,
      }),
    [t, langue, affichee, prixModifiables, usages, ouvrages, appliquer, maintenant],
  );
  const familles = useMemo(
    () => famillesDuCatalogue(ressources, ordreRessources),
    [ressources, ordreRessources],
  );
  const filtreFamille = famille !== null && familles.includes(famille) ? famille : null;
  const affichees = useMemo(
    () =>
      ressourcesAffichees(ressources, ordreRessources, {
        recherche,
        nature,
        famille: filtreFamille,
      }),
    [ressources, ordreRessources, recherche, nature, filtreFamille],
  );
  const prix = bibliotheque?.prix;
  const lignes = useMemo(
    () => affichees.map((ressource) => ligneCatalogue(ressource, prix?.[ressource.id])),
    [affichees, prix],
  );
  const sansPrix = bibliotheque
    ? etat.ordreRessources.filter((id) => !bibliotheque.prix[id]).length
    : 0;

  const choisie = selection ? etat.ressources[selection.ligne] : undefined;
  const utilisations = choisie ? ouvragesUtilisant(etat, choisie.id).length : 0;
  const raisonSuppression = !choisie
    ? t("metre.infobulles.raisons.selection")
    : utilisations > 0
      ? t("ressources.infobulles.suppressionBloquee", { count: utilisations })
      : undefined;

  const focaliser = () => capteur.current?.focus({ preventScroll: true });

  const ajouter = () => {
    const id = nouvelId();
    const apres = choisie?.id;
    appliquer((courant) =>
      creerRessource(
        courant,
        id,
        {
          nature: nature ?? "materiau",
          ...(filtreFamille === null ? {} : { famille: filtreFamille }),
        },
        apres,
      ),
    );
    setRecherche("");
    grille.getState().selectionner({ ligne: id, colonne: "designation" });
    focaliser();
  };

  const supprimer = () => {
    if (!choisie || raisonSuppression) return;
    appliquer((courant) => supprimerRessource(courant, choisie.id));
    grille.getState().selectionner(undefined);
    focaliser();
  };

  const lecteurs = lecteursGrille(noyau);

  if (etat.ordreRessources.length === 0) {
    return (
      <div className="etat-vide catalogue-vide">
        <h2>{t("ressources.vide.titre")}</h2>
        <p className="texte-secondaire">{t("ressources.vide.texte")}</p>
        <button
          type="button"
          className="bouton bouton-principal"
          data-infobulle={t("ressources.infobulles.ajouter")}
          onClick={ajouter}
        >
          + {t("ressources.actions.ajouter")}
        </button>
      </div>
    );
  }

  return (
    <div className="onglet-catalogue">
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
        <div className="filtres-catalogue" role="group" aria-label={t("ressources.filtreNature")}>
          {[null, ...NATURES].map((choix) => (
            <button
              key={choix ?? "toutes"}
              type="button"
              className="filtre"
              aria-pressed={nature === choix}
              onClick={() => {
                setNature(choix);
              }}
            >
              {choix === null ? t("ressources.toutes") : t(`ressources.natures.${choix}`)}
            </button>
          ))}
        </div>
        {familles.length > 0 && (
          <select
            className="filtre-famille"
            aria-label={t("ressources.filtreFamille")}
            value={filtreFamille ?? ""}
            onChange={(evenement) => {
              setFamille(evenement.target.value === "" ? null : evenement.target.value);
            }}
          >
            <option value="">{t("ressources.toutesFamilles")}</option>
            {familles.map((f) => (
              <option key={f} value={f}>
                {f}
              </option>
            ))}
          </select>
        )}
        <button
          type="button"
          className="bouton"
          data-infobulle={t("ressources.infobulles.ajouter")}
          onClick={ajouter}
        >
          + {t("ressources.actions.ajouter")}
        </button>
        <button
          type="button"
          className="bouton"
          aria-disabled={raisonSuppression !== undefined}
          data-infobulle={t("ressources.actions.supprimer")}
          data-infobulle-detail={raisonSuppression}
          onClick={supprimer}
        >
          {t("ressources.actions.supprimer")}
        </button>
        {prixModifiables && (
          <button
            type="button"
            className="bouton"
            disabled={lignes.length === 0}
            data-infobulle={t("ressources.infobulles.reviser")}
            onClick={() => {
              setRevision(true);
            }}
          >
            {t("ressources.actions.reviser")}
          </button>
        )}
        <span className="compteurs-catalogue">
          {t("ressources.compteurs.ressources", { count: lignes.length })}
          {bibliotheque &&
            sansPrix > 0 &&
            ` · ${t("ressources.compteurs.sansPrix", { count: sansPrix })}`}
        </span>
      </div>
      <GrilleCatalogue
        id="catalogue"
        etiquette={t("ressources.table.catalogue")}
        grille={grille}
        lignes={lignes}
        colonnes={colonnes}
        lecteurs={lecteurs}
        capteur={capteur}
        historique={{ annuler, retablir }}
        vide={<p className="etat-vide">{t("ressources.aucunResultat")}</p>}
      />
      {revision && bibliotheque && (
        <DialogueRevision
          bibliotheque={bibliotheque}
          ressources={affichees}
          noyau={noyau}
          maintenant={maintenant}
          fermer={() => {
            setRevision(false);
            focaliser();
          }}
        />
      )}
    </div>
  );
}
