// An item's composition in the project: its link to the library's assembly, the notice of a new
// library version with its comparison, the toolbar and the grid of the lines at the project's
// prices. Every change goes through the item's composition edit, one undo step each.
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { confirmer } from "../../commun/confirmation/confirmation";
import { creerEtatCatalogue } from "../../commun/grille/etatCatalogue";
import { GrilleCatalogue } from "../../commun/grille/GrilleCatalogue";
import { langueCourante } from "../../commun/i18n/traduction";
import type { PrixPoste, PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources, LigneComposition, Ouvrage } from "../../enregistrements/ressources";
import { lecteursGrille } from "../../resources/noyauPage";
import { lignesAvec, lignesModifiees, lignesSans, ligneVide } from "../../resources/ouvrages";
import { useRessources } from "../../resources/ressources";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { formaterMontant } from "../../valeurs/format";
import {
  compositionEffective,
  etatLien,
  garderMaVersion,
  modifierComposition,
  nouvelleVersionDisponible,
  revenirBibliotheque,
} from "../composition";
import { usePrix } from "../prix";
import { colonnesCompositionPoste } from "./colonnesCompositionPoste";
import { ComparaisonVersions } from "./ComparaisonVersions";
import type { CoutCompositionProjet } from "./coutsComposition";

interface ProprietesSectionComposition {
  readonly affaireId: string;
  readonly posteId: string;
  readonly poste: PrixPoste;
  readonly etat: EtatRessources;
  readonly noyau: FonctionsNoyau;
  readonly devise: string;
  readonly cout: CoutCompositionProjet;
  /** The material mark-up in force, canonical; shown when not 0. */
  readonly tauxMateriaux: string | null;
  readonly modifiable: boolean;
}

type Edition = (lignes: readonly LigneComposition[]) => readonly LigneComposition[];

/** The edit through the item's composition change, over the assemblies as they are now. */
function editerComposition(affaireId: string, posteId: string, edition: Edition) {
  usePrix
    .getState()
    .appliquer(affaireId, (prix) =>
      modifierComposition(prix, posteId, useRessources.getState().etat.ouvrages, edition),
    );
}

export function SectionComposition(p: ProprietesSectionComposition) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { affaireId, posteId, poste, etat, noyau, devise } = p;
  const [grille] = useState(creerEtatCatalogue);
  const capteur = useRef<HTMLInputElement>(null);
  const selection = useStore(grille, (g) => g.selection);
  const [comparer, setComparer] = useState(false);

  const lien = etatLien(poste, etat.ouvrages);
  const ouvrage: Ouvrage | undefined =
    poste.ouvrageId === null ? undefined : etat.ouvrages[poste.ouvrageId];
  const lignes = compositionEffective(poste, etat.ouvrages);
  const nouvelleVersion = nouvelleVersionDisponible(poste, etat.ouvrages);
  const { cout } = p;

  const appliquer = (change: (prix: PrixProjet) => PrixProjet) => {
    usePrix.getState().appliquer(affaireId, change);
  };
  const editer = (edition: Edition) => {
    editerComposition(affaireId, posteId, edition);
  };

  const colonnes = useMemo(
    () =>
      colonnesCompositionPoste({
        t,
        langue,
        ressources: etat.ressources,
        ordreRessources: etat.ordreRessources,
        devise,
        lignes,
        cout,
        modifier: (ligne, champs) => {
          editerComposition(affaireId, posteId, (l) => lignesModifiees(l, ligne.id, champs));
        },
      }),
    [t, langue, etat.ressources, etat.ordreRessources, devise, lignes, cout, affaireId, posteId],
  );

  const focaliser = () => capteur.current?.focus({ preventScroll: true });
  const ligneChoisie = lignes.find((ligne) => ligne.id === selection?.ligne);

  const ajouter = () => {
    const id = crypto.randomUUID();
    editer((l) => lignesAvec(l, ligneVide(id)));
    grille.getState().selectionner({ ligne: id, colonne: "ressource" });
    focaliser();
  };

  const revenir = async () => {
    const oui = await confirmer({
      titre: t("prix.version.revenirTitre"),
      message: t("prix.version.revenirMessage", {
        ouvrage: ouvrage ? ouvrage.designation || ouvrage.code : "",
      }),
      confirmer: t("prix.version.revenir"),
      annulable: true,
    });
    if (oui) appliquer((prix) => revenirBibliotheque(prix, posteId));
  };

  const resultat = cout.resultat;
  const incomplet = resultat !== undefined && resultat.lignesEnErreur > 0;
  const puce = {
    lie: { court: "prix.lien.lieCourt", titre: "prix.lien.lie", detail: "prix.infobulles.lie" },
    modifie: {
      court: "prix.lien.modifieCourt",
      titre: "prix.lien.modifie",
      detail: "prix.infobulles.modifie",
    },
    autre: {
      court: "prix.lien.supprime",
      titre: "prix.lien.supprime",
      detail: "prix.infobulles.supprime",
    },
  }[lien === "lie" || lien === "modifie" ? lien : "autre"];

  return (
    <section
      className="detail-prix-section detail-composition"
      aria-labelledby="detail-composition"
    >
      <div className="detail-composition-titre">
        <h4 id="detail-composition">{t("prix.detail.composition")}</h4>
        <span
          className={`puce-lien puce-lien-${lien}`}
          data-infobulle={t(puce.titre)}
          data-infobulle-detail={t(puce.detail)}
        >
          {t(puce.court)}
        </span>
      </div>
      {p.tauxMateriaux !== null && (
        <p className="texte-secondaire">
          {t("parametres.k.majorationDetail", { taux: p.tauxMateriaux })}
        </p>
      )}
      {nouvelleVersion && p.modifiable && (
        <div className="avis-version" role="status">
          <p>{t("prix.lien.nouvelleVersion")}</p>
          <div className="detail-barre">
            <button
              type="button"
              className="bouton bouton-petit"
              aria-expanded={comparer}
              onClick={() => {
                setComparer((ouvert) => !ouvert);
              }}
            >
              {t("prix.version.comparer")}
            </button>
            <button
              type="button"
              className="bouton bouton-petit bouton-principal"
              onClick={() => {
                appliquer((prix) => revenirBibliotheque(prix, posteId));
              }}
            >
              {t("prix.version.reprendre")}
            </button>
            <button
              type="button"
              className="bouton bouton-petit"
              onClick={() => {
                appliquer((prix) =>
                  garderMaVersion(prix, posteId, useRessources.getState().etat.ouvrages),
                );
              }}
            >
              {t("prix.version.garder")}
            </button>
          </div>
          {comparer && ouvrage && (
            <ComparaisonVersions
              miennes={lignes}
              bibliotheque={ouvrage.lignes}
              ressources={etat.ressources}
            />
          )}
          <p className="texte-secondaire">{t("prix.version.aide")}</p>
        </div>
      )}
      {p.modifiable && (
        <div className="detail-barre">
          <button
            type="button"
            className="bouton bouton-petit"
            disabled={lien === "ouvrage_supprime"}
            data-infobulle={t("ressources.infobulles.ajouterLigne")}
            data-infobulle-detail={lien === "lie" ? t("prix.infobulles.copieAuto") : undefined}
            onClick={ajouter}
          >
            + {t("ressources.ouvrages.ligne")}
          </button>
          <button
            type="button"
            className="bouton bouton-petit"
            disabled={!ligneChoisie}
            onClick={() => {
              if (!ligneChoisie) return;
              editer((l) => lignesSans(l, ligneChoisie.id));
              grille.getState().selectionner(undefined);
              focaliser();
            }}
          >
            {t("ressources.ouvrages.supprimerLigne")}
          </button>
          {lien === "modifie" && !nouvelleVersion && (
            <button
              type="button"
              className="bouton bouton-petit"
              data-infobulle={t("prix.infobulles.revenir")}
              onClick={() => void revenir()}
            >
              {t("prix.version.revenir")}
            </button>
          )}
        </div>
      )}
      <GrilleCatalogue
        id={`composition-poste-${posteId}`}
        etiquette={t("prix.detail.composition")}
        grille={grille}
        lignes={lignes}
        colonnes={colonnes}
        lecteurs={lecteursGrille(noyau)}
        lectureSeule={!p.modifiable}
        capteur={capteur}
        historique={{
          annuler: () => {
            usePrix.getState().annuler(affaireId);
          },
          retablir: () => {
            usePrix.getState().retablir(affaireId);
          },
        }}
      />
      <div className="detail-composition-total">
        <span className="texte-secondaire">
          {t("ressources.ouvrages.debourse")} / {ouvrage?.unite || "u"}
        </span>
        <strong className={incomplet ? "detail-incomplet" : undefined}>
          {incomplet && "⚠ "}
          <bdi dir="ltr">{resultat ? formaterMontant(resultat.total, devise, langue) : "—"}</bdi>
        </strong>
      </div>
      {lien === "lie" && <p className="texte-secondaire">{t("prix.infobulles.copieAuto")}</p>}
      {incomplet && (
        <p className="detail-incomplet">
          {t("prix.infobulles.incomplet", { count: resultat.lignesEnErreur })}
        </p>
      )}
    </section>
  );
}
