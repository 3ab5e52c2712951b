// The assembly editor: code, designation and unit fields, the direct cost the core computed, the
// crew and output block, the toolbar and the composition grid.
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { confirmer } from "../commun/confirmation/confirmation";
import { creerEtatCatalogue } from "../commun/grille/etatCatalogue";
import { GrilleCatalogue } from "../commun/grille/GrilleCatalogue";
import { langueCourante } from "../commun/i18n/traduction";
import type { EtatRessources, Ouvrage } from "../enregistrements/ressources";
import { formaterMontant } from "../valeurs/format";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { BlocEquipe } from "./BlocEquipe";
import { ChampOuvrage, ChampUniteOuvrage } from "./ChampsOuvrage";
import { colonnesComposition } from "./colonnesComposition";
import { debourseOuvrage, modifierEtReconstruire } from "./couts";
import { lecteursGrille } from "./noyauPage";
import {
  ajouterLigne,
  dupliquerOuvrage,
  modifierOuvrage,
  supprimerLigne,
  supprimerOuvrage,
  type ChampsOuvrage,
} from "./ouvrages";
import { useRessources } from "./ressources";

interface ProprietesEditeurOuvrage {
  readonly ouvrage: Ouvrage;
  readonly etat: EtatRessources;
  readonly noyau: FonctionsNoyau;
  readonly heuresParJour: string;
  readonly nouvelId: () => string;
  readonly choisir: (id: string | undefined) => void;
}

export function EditeurOuvrage(p: ProprietesEditeurOuvrage) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { ouvrage, etat, noyau } = p;
  const { appliquer, annuler, retablir } = useRessources.getState();
  const [grille] = useState(creerEtatCatalogue);
  const capteur = useRef<HTMLInputElement>(null);
  const selection = useStore(grille, (g) => g.selection);
  const bibliotheque =
    etat.bibliothequeActive === null ? undefined : etat.bibliotheques[etat.bibliothequeActive];
  const devise = bibliotheque?.devise ?? "XOF";
  const prix = bibliotheque?.prix ?? SANS_PRIX;
  const cout = debourseOuvrage(noyau, ouvrage.lignes, prix);
  const colonnes = useMemo(
    () =>
      colonnesComposition({
        t,
        langue,
        ouvrageId: ouvrage.id,
        ressources: etat.ressources,
        ordreRessources: etat.ordreRessources,
        bibliotheque,
        devise,
        cout,
        lignes: ouvrage.lignes,
        appliquer,
      }),
    [
      t,
      langue,
      ouvrage.id,
      etat.ressources,
      etat.ordreRessources,
      bibliotheque,
      devise,
      cout,
      ouvrage.lignes,
      appliquer,
    ],
  );
  const focaliser = () => capteur.current?.focus({ preventScroll: true });
  const modifier = (champs: ChampsOuvrage) => {
    appliquer((courant) => modifierOuvrage(courant, ouvrage.id, champs));
  };
  const modifierEquipe = (champs: ChampsOuvrage) => {
    appliquer((courant) =>
      modifierEtReconstruire(noyau, courant, ouvrage.id, champs, p.heuresParJour, p.nouvelId),
    );
  };
  const ligneChoisie = ouvrage.lignes.find((ligne) => ligne.id === selection?.ligne);

  const ajouter = () => {
    const id = p.nouvelId();
    appliquer((courant) => ajouterLigne(courant, ouvrage.id, id, ligneChoisie?.id));
    grille.getState().selectionner({ ligne: id, colonne: "ressource" });
    focaliser();
  };

  const supprimer = async () => {
    if (ouvrage.lignes.length > 0) {
      const oui = await confirmer({
        titre: t("ressources.confirmation.ouvrage.titre"),
        message: t("ressources.confirmation.ouvrage.message", {
          nom: ouvrage.designation || ouvrage.code,
          count: ouvrage.lignes.length,
        }),
        annulable: true,
        ton: "danger",
      });
      if (!oui) return;
    }
    appliquer((courant) => supprimerOuvrage(courant, ouvrage.id));
    p.choisir(undefined);
  };

  const incomplet = cout !== undefined && cout.lignesEnErreur > 0;
  return (
    <div className="editeur-ouvrage">
      <div className="champs-ouvrage">
        <ChampOuvrage
          classe="champ-code"
          etiquette={t("ressources.ouvrages.code")}
          valeur={ouvrage.code}
          valider={(code) => {
            modifier({ code });
          }}
        />
        <ChampOuvrage
          classe="champ-designation"
          etiquette={t("ressources.ouvrages.designation")}
          valeur={ouvrage.designation}
          indication={t("ressources.ouvrages.indication")}
          valider={(designation) => {
            modifier({ designation });
          }}
        />
        <ChampUniteOuvrage
          etiquette={t("ressources.ouvrages.unite")}
          valeur={ouvrage.unite}
          lecteurs={lecteursGrille(noyau)}
          valider={(unite) => {
            modifier({ unite });
          }}
        />
        <div
          className={incomplet ? "debourse-ouvrage debourse-incomplet" : "debourse-ouvrage"}
          data-infobulle={
            incomplet
              ? t("ressources.infobulles.debourseIncomplet", { count: cout.lignesEnErreur })
              : t("ressources.infobulles.debourse")
          }
        >
          <span className="texte-secondaire">
            {t("ressources.ouvrages.debourse")} / {ouvrage.unite || "u"}
          </span>
          <strong className="montant-debourse">
            {incomplet && "⚠ "}
            <bdi dir="ltr">{cout ? formaterMontant(cout.total, devise, langue) : "—"}</bdi>
          </strong>
        </div>
      </div>
      <BlocEquipe
        key={ouvrage.id}
        ouvrage={ouvrage}
        etat={etat}
        bibliotheque={bibliotheque}
        devise={devise}
        heuresParJour={p.heuresParJour}
        noyau={noyau}
        nouvelId={p.nouvelId}
        modifier={modifierEquipe}
      />
      <div className="barre-composition">
        <button type="button" className="bouton" onClick={ajouter}>
          + {t("ressources.ouvrages.ligne")}
        </button>
        <button
          type="button"
          className="bouton"
          disabled={!ligneChoisie || ligneChoisie.equipe === true}
          onClick={() => {
            if (!ligneChoisie) return;
            appliquer((courant) => supprimerLigne(courant, ouvrage.id, ligneChoisie.id));
            grille.getState().selectionner(undefined);
            focaliser();
          }}
        >
          {t("ressources.ouvrages.supprimerLigne")}
        </button>
        <button
          type="button"
          className="bouton"
          onClick={() => {
            let copie: string | undefined;
            appliquer((courant) => {
              const resultat = dupliquerOuvrage(
                courant,
                ouvrage.id,
                p.nouvelId,
                t("ressources.copie"),
              );
              copie = resultat.id;
              return resultat.etat;
            });
            if (copie) p.choisir(copie);
          }}
        >
          {t("ressources.ouvrages.dupliquer")}
        </button>
        <button
          type="button"
          className="bouton bouton-danger"
          data-infobulle={t("ressources.ouvrages.supprimer")}
          data-infobulle-detail={t("ressources.infobulles.annulable")}
          onClick={() => void supprimer()}
        >
          {t("ressources.ouvrages.supprimer")}
        </button>
      </div>
      <GrilleCatalogue
        id={`composition-${ouvrage.id}`}
        etiquette={t("ressources.table.composition")}
        grille={grille}
        lignes={ouvrage.lignes}
        colonnes={colonnes}
        lecteurs={lecteursGrille(noyau)}
        capteur={capteur}
        historique={{ annuler, retablir }}
        classeRangee={(ligne) => (ligne.equipe ? "rangee-equipe" : undefined)}
        vide={
          <p className="etat-vide">
            {t(
              etat.ordreRessources.length === 0
                ? "ressources.composition.catalogueVide"
                : "ressources.composition.vide",
            )}
          </p>
        }
      />
    </div>
  );
}

const SANS_PRIX = {};
