// The take-off page of a project: toolbar, grid (or the empty state) with the details panel,
// and the footer. The tree changes only through the take-off store's recorded changes.
import { Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { confirmer } from "../commun/confirmation/confirmation";
import { CLES, ecrirePreference, lirePreference } from "../commun/preferences";
import { useMetre } from "./metre";
import { enfantsDe, modifierNoeuds, preparerEdition, type ChampsNoeud } from "./arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../enregistrements/metre";
import { BarreOutils } from "./BarreOutils";
import { useCalculs } from "./calculsPage";
import { creerEtatGrille, type StoreGrille } from "./etatGrille";
import { Grille } from "./Grille";
import { useDemandeImport, type DialogueImport } from "./importMetre";
import type { Contenu } from "./lignes";
import { PanneauDetails } from "./PanneauDetails";
import { PiedMetre } from "./PiedMetre";
import "./metre.css";

function creerGrille(
  affaireId: string,
  calculs: ReturnType<typeof useCalculs>,
  modifiable: () => boolean,
): StoreGrille {
  const metre = () => useMetre.getState();
  return creerEtatGrille({
    lireArbre: () => metre().lire(affaireId),
    abonnerArbre: (ecouteur) =>
      useMetre.subscribe((etat, avant) => {
        if (etat.metres[affaireId] !== avant.metres[affaireId]) ecouteur();
      }),
    appliquer: (change) => {
      metre().appliquer(affaireId, change);
    },
    annuler: () => {
      metre().annuler(affaireId);
    },
    retablir: () => {
      metre().retablir(affaireId);
    },
    modifiable,
    peutAnnuler: () => metre().peutAnnuler(affaireId),
    peutRetablir: () => metre().peutRetablir(affaireId),
    calculs,
    genererId: () => crypto.randomUUID(),
  });
}

const CONTENUS: readonly (keyof Contenu)[] = ["sousLots", "postes", "lignes"];

/** Copies the tree's node map in the page's idle moments, so that the next edit need not. */
function useEditionPreparee(arbre: ArbreMetre, modifiable: boolean) {
  useEffect(() => {
    if (!modifiable) return;
    if (typeof requestIdleCallback !== "function") {
      const attente = setTimeout(() => preparerEdition(arbre), 200);
      return () => {
        clearTimeout(attente);
      };
    }
    let demande = 0;
    // within each idle moment, and never a task of 50 ms
    const preparer = (moment: IdleDeadline) => {
      const fin = performance.now() + Math.min(moment.timeRemaining() - 2, 40);
      if (!preparerEdition(arbre, () => performance.now() < fin)) {
        demande = requestIdleCallback(preparer);
      }
    };
    demande = requestIdleCallback(preparer);
    return () => {
      cancelIdleCallback(demande);
    };
  }, [arbre, modifiable]);
}

interface ProprietesMetre {
  readonly affaireId: string;
  /** False for a project past its draft or a member who may only read. */
  readonly modifiable: boolean;
  /** The item a link asks for: selected and brought into view. */
  readonly poste?: string | undefined;
  /** The import dialog the page opens from its toolbar and its empty state. */
  readonly dialogueImport?: DialogueImport | undefined;
}

/** Whether the import dialog is open; open at display when the project asked for it, the
 * request then consumed. */
function useImportOuvert(affaireId: string, modifiable: boolean) {
  const etat = useState(() => modifiable && useDemandeImport.getState().affaireId === affaireId);
  useEffect(() => {
    useDemandeImport.getState().consommer(affaireId);
  }, [affaireId]);
  return etat;
}

export function PageMetre({ affaireId, modifiable, poste, dialogueImport }: ProprietesMetre) {
  return (
    <Suspense fallback={null}>
      {/* the grid is made for one project and one right to edit */}
      <VueMetre
        key={`${affaireId}:${modifiable}`}
        affaireId={affaireId}
        modifiable={modifiable}
        poste={poste}
        dialogueImport={dialogueImport}
      />
    </Suspense>
  );
}

function VueMetre({ affaireId, modifiable, poste, dialogueImport: Import }: ProprietesMetre) {
  const { t } = useTranslation();
  const [importOuvert, setImportOuvert] = useImportOuvert(affaireId, modifiable);
  const calculs = useCalculs();
  const [grille] = useState(() => creerGrille(affaireId, calculs, () => modifiable));
  const capteur = useRef<HTMLInputElement>(null);
  const outils = useRef<HTMLDivElement>(null);
  const arbre = useMetre((etat) => etat.metres[affaireId] ?? ARBRE_VIDE);
  // The toolbar reads undo and redo from the history: follow it.
  useMetre((etat) => etat.historiques[affaireId]);
  useEditionPreparee(arbre, modifiable);
  const resultats = useMemo(() => calculs.resultats(arbre), [calculs, arbre]);
  const [details, setDetails] = useState(() => lirePreference(CLES.metreDetails) === "1");
  useEffect(() => {
    if (poste === undefined || useMetre.getState().lire(affaireId).noeuds[poste]?.type !== "poste")
      return;
    grille.getState().selectionner({ ligne: poste, colonne: "designation" });
  }, [grille, affaireId, poste]);

  const focaliser = useCallback(() => {
    capteur.current?.focus({ preventScroll: true });
  }, []);

  const modifier = (id: string, champs: ChampsNoeud) => {
    useMetre.getState().appliquer(affaireId, (a) => modifierNoeuds(a, [{ id, champs }]));
  };

  const supprimer = async () => {
    const etat = grille.getState();
    const id = etat.selection?.ligne;
    const demande = etat.contenuASupprimer();
    if (demande) {
      const { noeud, contenu } = demande;
      const liste = CONTENUS.filter((genre) => contenu[genre] > 0).map((genre) =>
        t(`metre.compteurs.${genre}`, { count: contenu[genre] }),
      );
      const oui = await confirmer({
        titre: t(`metre.confirmation.${noeud.type}.titre`),
        message: t("metre.confirmation.message", {
          nom: noeud.designation === "" ? t("metre.selection.sansNom") : noeud.designation,
          contenu: liste.join(", "),
        }),
        ton: "danger",
      });
      if (!oui || grille.getState().selection?.ligne !== id) return;
    }
    grille.getState().supprimerSelection();
    focaliser();
  };

  const vide = enfantsDe(arbre, RACINE).length === 0;
  const ouvrirImport = Import
    ? () => {
        setImportOuvert(true);
      }
    : undefined;
  const raisonVerrou = modifiable ? undefined : t("metre.infobulles.raisons.verrouille");

  return (
    <section className="metre" aria-label={t("affaire.sections.metre.titre")}>
      <BarreOutils
        grille={grille}
        arbre={arbre}
        detailsOuverts={details}
        basculerDetails={() => {
          ecrirePreference(CLES.metreDetails, details ? "0" : "1");
          setDetails(!details);
        }}
        supprimer={() => {
          void supprimer();
        }}
        importer={ouvrirImport}
        focaliser={focaliser}
        outils={outils}
      />
      <div className="metre-centre">
        {vide ? (
          <div className="metre-vide">
            <h2>{t("metre.vide.titre")}</h2>
            <p>{t("metre.vide.texte")}</p>
            <div className="metre-vide-actions">
              {ouvrirImport && (
                <button
                  type="button"
                  className="bouton bouton-principal"
                  disabled={!modifiable}
                  data-infobulle={raisonVerrou}
                  onClick={ouvrirImport}
                >
                  {t("metre.actions.importer")}
                </button>
              )}
              <button
                type="button"
                className={ouvrirImport ? "bouton" : "bouton bouton-principal"}
                disabled={!modifiable}
                data-infobulle={raisonVerrou}
                onClick={() => {
                  grille.getState().executer("lot");
                }}
              >
                {t("metre.vide.commencer")}
              </button>
            </div>
          </div>
        ) : (
          <Grille
            grille={grille}
            arbre={arbre}
            resultats={resultats}
            calculs={calculs}
            modifiable={modifiable}
            capteur={capteur}
            focaliser={focaliser}
            focaliserOutils={() => {
              outils.current?.querySelector("button")?.focus();
            }}
          />
        )}
        {details && (
          <PanneauDetails
            grille={grille}
            arbre={arbre}
            resultats={resultats}
            modifiable={modifiable}
            modifier={modifier}
          />
        )}
      </div>
      <PiedMetre grille={grille} />
      {Import && importOuvert && modifiable && (
        <Import
          vide={vide}
          fermer={() => {
            setImportOuvert(false);
          }}
          importer={(change) => {
            useMetre.getState().appliquer(affaireId, change);
            setImportOuvert(false);
          }}
        />
      )}
    </section>
  );
}
