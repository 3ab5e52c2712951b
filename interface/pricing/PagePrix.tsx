// The project's pricing page: the lines tab (K panel, toolbar, pricing grid and the item detail
// area) and the project resources tab. The pricing record changes only through the `prix`
// store's recorded changes.
import { Link } from "@tanstack/react-router";
import { useCallback, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { creerEtatCatalogue } from "../commun/grille/etatCatalogue";
import { CLES, ecrirePreference, lirePreference } from "../commun/preferences";
import { ARBRE_VIDE, RACINE } from "../enregistrements/metre";
import { PRIX_PROJET_VIDE, type PrixProjet } from "../enregistrements/prix";
import { bibliothequeDuProjet } from "../resources/bibliotheques";
import { useRessources } from "../resources/ressources";
import { useRaccourcisHistorique } from "../store/clavier";
import { useMetre } from "../takeoff/metre";
import type { FiguresProjet } from "../valeurs/chiffrage";
import { BarrePrix } from "./BarrePrix";
import { GrillePrix } from "./GrillePrix";
import { PanneauK } from "./PanneauK";
import { usePrix } from "./prix";
import "./prix.css";

export type OngletPrix = "lignes" | "ressources";

export interface ProprietesPagePrix {
  readonly affaireId: string;
  /** False for a project past its draft or a member who may only read. */
  readonly modifiable: boolean;
  /** The project's figures; undefined until the first ones arrive. */
  readonly figures: FiguresProjet | undefined;
  /** The item a link asks for: selected and brought into view. */
  readonly poste?: string;
  /** The detail of the selected item (null: none), drawn under the grid. */
  readonly detail?: (posteId: string | null) => ReactNode;
  /** The project resources tab's content. */
  readonly ressources?: ReactNode;
  /** Resources the project needs that have no price, for the tab's counter. */
  readonly ressourcesSansPrix?: number;
  /** Opens the automatic linking. */
  readonly lierAutomatiquement?: () => void;
}

export function PagePrix(p: ProprietesPagePrix) {
  const { t } = useTranslation();
  const [onglet, setOnglet] = useState<OngletPrix>("lignes");
  const totaux = p.figures?.totaux;
  const onglets: readonly { id: OngletPrix; libelle: string; compteur: string | undefined }[] = [
    {
      id: "lignes",
      libelle: t("prix.onglets.lignes"),
      compteur: totaux && `${totaux.chiffres}/${totaux.postes}`,
    },
    {
      id: "ressources",
      libelle: t("prix.onglets.ressources"),
      compteur:
        p.ressourcesSansPrix === undefined
          ? undefined
          : t("prix.onglets.sansPrix", { count: p.ressourcesSansPrix }),
    },
  ];
  return (
    <section className="page-prix" aria-label={t("affaire.sections.prix.titre")}>
      <div className="onglets-prix" role="tablist">
        {onglets.map((o) => (
          <button
            key={o.id}
            type="button"
            role="tab"
            id={`onglet-prix-${o.id}`}
            aria-selected={onglet === o.id}
            aria-controls={`panneau-prix-${o.id}`}
            className="onglet-page"
            onClick={() => {
              setOnglet(o.id);
            }}
          >
            {o.libelle}
            {o.compteur !== undefined && <span className="compteur-onglet">{o.compteur}</span>}
          </button>
        ))}
      </div>
      <div
        id={`panneau-prix-${onglet}`}
        role="tabpanel"
        aria-labelledby={`onglet-prix-${onglet}`}
        className="panneau-onglet-prix"
      >
        {onglet === "lignes" ? (
          // the grid is made for one project and one right to edit
          <LignesPrix key={`${p.affaireId}:${p.modifiable}`} {...p} />
        ) : (
          p.ressources
        )}
      </div>
    </section>
  );
}

function LignesPrix(p: ProprietesPagePrix) {
  const { t } = useTranslation();
  const { affaireId, modifiable } = p;
  const [grille] = useState(creerEtatCatalogue);
  const capteur = useRef<HTMLInputElement>(null);
  const arbre = useMetre((etat) => etat.metres[affaireId] ?? ARBRE_VIDE);
  const prix: PrixProjet = usePrix((etat) => etat.projets[affaireId] ?? PRIX_PROJET_VIDE);
  const peutAnnuler = usePrix((etat) => modifiable && etat.peutAnnuler(affaireId));
  const peutRetablir = usePrix((etat) => modifiable && etat.peutRetablir(affaireId));
  const bibliotheque = useRessources((etat) => {
    const id = bibliothequeDuProjet(etat.etat, affaireId);
    return id === null ? null : (etat.etat.bibliotheques[id]?.nom ?? null);
  });
  const [details, setDetails] = useState(() => lirePreference(CLES.prixDetails) !== "0");
  const selection = useStore(grille, (etat) => etat.selection?.ligne);
  const posteChoisi =
    selection !== undefined && arbre.noeuds[selection]?.type === "poste" ? selection : null;

  const appliquer = useCallback(
    (change: (record: PrixProjet) => PrixProjet) => {
      usePrix.getState().appliquer(affaireId, change);
    },
    [affaireId],
  );
  const annuler = useCallback(() => {
    usePrix.getState().annuler(affaireId);
  }, [affaireId]);
  const retablir = useCallback(() => {
    usePrix.getState().retablir(affaireId);
  }, [affaireId]);
  useRaccourcisHistorique({ annuler, retablir });

  if ((arbre.enfants[RACINE] ?? []).length === 0) {
    return (
      <div className="etat-vide prix-vide">
        <h2>{t("prix.vide.titre")}</h2>
        <p>{t("prix.vide.texte")}</p>
        <Link
          to="/affaires/$affaireId/$section"
          params={{ affaireId, section: "metre" }}
          className="bouton bouton-principal"
        >
          {t("prix.vide.lien")}
        </Link>
      </div>
    );
  }

  return (
    <div className="lignes-prix">
      <PanneauK
        affaireId={affaireId}
        modifiable={modifiable}
        prix={prix}
        figures={p.figures}
        appliquer={appliquer}
      />
      <BarrePrix
        modifiable={modifiable}
        peutAnnuler={peutAnnuler}
        peutRetablir={peutRetablir}
        annuler={annuler}
        retablir={retablir}
        figures={p.figures}
        bibliotheque={bibliotheque}
        lierAutomatiquement={p.lierAutomatiquement}
        detailsOuverts={details}
        basculerDetails={() => {
          ecrirePreference(CLES.prixDetails, details ? "0" : "1");
          setDetails(!details);
        }}
      />
      <GrillePrix
        affaireId={affaireId}
        modifiable={modifiable}
        arbre={arbre}
        prix={prix}
        figures={p.figures}
        grille={grille}
        capteur={capteur}
        posteCible={p.poste}
      />
      {details && p.detail && (
        <div className="prix-detail" data-poste={posteChoisi ?? undefined}>
          {p.detail(posteChoisi)}
        </div>
      )}
    </div>
  );
}
