// The take-off's import dialog: its frame (title, steps, footer) around the manual workbook
// wizard. The take-off is changed once, by the page's import callback, so one import is one undo
// step.
import { useContext, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNoyau } from "../resources/noyauPage";
import { apresImage } from "../valeurs/arrierePlan";
import type { LigneImport } from "../valeurs/bureautique";
import type { ProprietesDialogueImport } from "../takeoff/importMetre";
import {
  apresLecture,
  ASSISTANT_INITIAL,
  changementImport,
  choisirColonne,
  choisirFeuille,
  choisirLigneEntete,
  classer,
  debutLecture,
  peutContinuer,
  peutImporter,
  type Etape,
} from "./assistant";
import { EtapeApercu } from "./EtapeApercu";
import { EtapeColonnes } from "./EtapeColonnes";
import { EtapeFichier } from "./EtapeFichier";
import { ContexteLecteurDocument } from "./contexteLecteur";
import { lettresColonnes, lireClasseur } from "../valeurs/classeur";
import "./imports.css";

const ETAPES: readonly Etape[] = [1, 2, 3];

export function DialogueImportMetre({ vide, fermer, importer }: ProprietesDialogueImport) {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const lecteur = useContext(ContexteLecteurDocument);
  const [etat, setEtat] = useState(ASSISTANT_INITIAL);
  const [echec, setEchec] = useState(false);
  const dialogue = useRef<HTMLDialogElement>(null);
  const corps = useRef<HTMLDivElement>(null);
  // a reading that ends after the dialog closed, or after another file was chosen, is dropped
  const lectureCourante = useRef(0);

  useEffect(() => {
    const element = dialogue.current;
    element?.showModal();
    return () => {
      lectureCourante.current += 1;
      element?.close();
    };
  }, []);

  useEffect(() => {
    if (etat.etape === 1) return;
    // the step's first control, else the button that goes on
    const cible =
      corps.current?.querySelector<HTMLElement>("select, input, button") ??
      dialogue.current?.querySelector<HTMLElement>("button[type=submit]");
    cible?.focus();
  }, [etat.etape]);

  // the rows of the last step, classified when it is entered
  const [lignes, setLignes] = useState<readonly LigneImport[]>([]);
  // a classification or an import under way on a large sheet: marked before it holds the page
  const [occupe, setOccupe] = useState(false);
  const feuilleLue = etat.feuilles[etat.feuille];
  const lettres = useMemo(() => lettresColonnes(noyau, feuilleLue), [noyau, feuilleLue]);

  const choisirFichier = (fichier: File) => {
    lectureCourante.current += 1;
    const numero = lectureCourante.current;
    setEtat(debutLecture(fichier.name));
    void lireClasseur(fichier, lecteur).then((lecture) => {
      if (numero === lectureCourante.current)
        setEtat(apresLecture(noyau, fichier.name, lecture, vide));
    });
  };
  const aller = (etape: Etape) => {
    setEtat((courant) => ({ ...courant, etape }));
  };
  const apresMarque = (travail: () => void) => {
    setOccupe(true);
    apresImage(() => {
      travail();
      setOccupe(false);
    });
  };
  const lancerImport = () => {
    if (!peutImporter(lignes)) return;
    apresMarque(() => {
      try {
        importer(changementImport(noyau, lignes, etat.mode, () => crypto.randomUUID()));
      } catch (erreur) {
        console.error(erreur);
        setEchec(true);
      }
    });
  };
  const suivant = () => {
    if (occupe) return;
    if (etat.etape === 2 && peutContinuer(etat))
      apresMarque(() => {
        setLignes(classer(noyau, etat));
        aller(3);
      });
    else if (etat.etape === 3) lancerImport();
  };

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-import"
      aria-labelledby="import-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        aria-busy={occupe}
        noValidate
        onSubmit={(evenement) => {
          evenement.preventDefault();
          suivant();
        }}
        onKeyDown={(evenement) => {
          // Enter in a list or a choice goes on too, as it does in a text field
          const cible = evenement.target as HTMLElement;
          if (evenement.key !== "Enter" || !cible.matches("select, input[type=radio]")) return;
          evenement.preventDefault();
          suivant();
        }}
      >
        <header className="import-entete">
          <h2 id="import-titre">{t("metre.import.titre")}</h2>
          <ol className="import-etapes">
            {ETAPES.map((etape) => (
              <li key={etape} aria-current={etape === etat.etape ? "step" : undefined}>
                {`${etape}. ${t(`metre.import.etape${etape}`)}`}
              </li>
            ))}
          </ol>
        </header>
        <div className="import-corps" ref={corps}>
          {etat.etape === 1 && (
            <EtapeFichier
              fichier={etat.fichier}
              lecture={etat.lecture}
              erreur={etat.erreur}
              choisir={choisirFichier}
            />
          )}
          {etat.etape === 2 && (
            <EtapeColonnes
              etat={etat}
              lettres={lettres}
              choisirFeuille={(feuille) => {
                setEtat((courant) => choisirFeuille(noyau, courant, feuille));
              }}
              choisirLigne={(n) => {
                setEtat((courant) => choisirLigneEntete(courant, n));
              }}
              choisirColonne={(champ, colonne) => {
                setEtat((courant) => choisirColonne(courant, champ, colonne));
              }}
            />
          )}
          {etat.etape === 3 && (
            <EtapeApercu
              lignes={lignes}
              metreVide={vide}
              mode={etat.mode}
              choisirMode={(mode) => {
                setEtat((courant) => ({ ...courant, mode }));
              }}
            />
          )}
          {echec && (
            <p className="message-erreur" role="alert">
              {t("metre.import.echec")}
            </p>
          )}
        </div>
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={fermer}>
            {t("metre.import.annuler")}
          </button>
          {etat.etape > 1 && (
            <button
              type="button"
              className="bouton"
              onClick={() => {
                aller(etat.etape === 3 ? 2 : 1);
              }}
            >
              {t("metre.import.precedent")}
            </button>
          )}
          {etat.etape === 2 && (
            <button
              type="submit"
              className="bouton bouton-principal"
              disabled={!peutContinuer(etat)}
            >
              {occupe && <span className="roue" aria-hidden="true" />}
              {t("metre.import.suivant")}
            </button>
          )}
          {etat.etape === 3 && (
            <button
              type="submit"
              className="bouton bouton-principal"
              disabled={!peutImporter(lignes)}
            >
              {occupe && <span className="roue" aria-hidden="true" />}
              {t("metre.import.importer")}
            </button>
          )}
        </div>
      </form>
    </dialog>
  );
}
