// The take-off grid: virtual rows under a fixed header, and one hidden field that holds the
// keyboard focus while no editor is open, so that keys, pasted text and text composed through an
// input method (dead keys, Arabic) all reach the grid.
import { useEffect, useRef, type KeyboardEvent, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { useRangeesVirtuelles } from "../commun/grille/rangees";
import { pressionHorsRangees, useSaisieCapteur } from "../commun/grille/capteur";
import { langueCourante } from "../commun/i18n/traduction";
import type { ArbreMetre } from "../enregistrements/metre";
import type { CalculsMetre, ResultatsMetre } from "./calculs";
import { COLONNES, idCellule, uniteDeLigne } from "./cellules";
import { commandeGrille, estDroiteAGauche, toucheEditeur } from "../commun/grille/clavier";
import { executerCommande } from "../commun/grille/commandes";
import type { StoreGrille } from "./etatGrille";
import { descendants } from "./arbre";
import { comptes } from "./lignes";
import { Rangee } from "./Rangee";
import { useTextesFixes } from "../commun/i18n/textesFixes";
import "../commun/grille/grille.css";

interface ProprietesGrille {
  readonly grille: StoreGrille;
  readonly arbre: ArbreMetre;
  readonly resultats: ResultatsMetre;
  readonly calculs: CalculsMetre;
  readonly modifiable: boolean;
  readonly capteur: RefObject<HTMLInputElement | null>;
  readonly focaliser: () => void;
  /** F6 takes the keyboard to the toolbar, whose actions have no key of their own. */
  readonly focaliserOutils: () => void;
}

export function Grille(p: ProprietesGrille) {
  const { i18n } = useTranslation();
  const texte = useTextesFixes();
  const { grille, arbre, resultats, calculs, capteur, focaliser } = p;
  const defilement = useRef<HTMLDivElement>(null);
  const selection = useStore(grille, (etat) => etat.selection);
  const editeur = useStore(grille, (etat) => etat.editeur);
  const replies = useStore(grille, (etat) => etat.replies);
  const surlignage = useStore(grille, (etat) => etat.surlignage);
  const lignes = grille.getState().lignes();
  const nombres = comptes(arbre);
  const langue = langueCourante(i18n);

  const virtuel = useRangeesVirtuelles(lignes, defilement, selection?.ligne);

  useEffect(() => grille.getState().attacher(), [grille]);

  // The grid appears with a selection when the empty state's first lot was just added.
  useEffect(() => {
    if (grille.getState().selection) focaliser();
  }, [grille, focaliser]);

  const surlignes = new Set<string>();
  if (surlignage && selection && arbre.noeuds[selection.ligne]) {
    surlignes.add(selection.ligne);
    for (const id of descendants(arbre, selection.ligne)) surlignes.add(id);
  }

  const { composition, gestionnaires: gestionnairesSaisie } = useSaisieCapteur(grille.getState);

  const touche = (evenement: KeyboardEvent<HTMLInputElement>) => {
    if (evenement.nativeEvent.isComposing || composition.current) return;
    const etat = grille.getState();
    if (etat.editeur && !evenement.ctrlKey && !evenement.metaKey) {
      // Keys that arrive before the editor's field has the focus still edit its text.
      if (evenement.key === "Backspace") {
        evenement.preventDefault();
        etat.saisir(etat.editeur.texte.slice(0, -1));
      } else if (toucheEditeur(evenement, etat, focaliser)) evenement.preventDefault();
      return;
    }
    if (evenement.key === "F6") {
      evenement.preventDefault();
      p.focaliserOutils();
      return;
    }
    const commande = commandeGrille(evenement, estDroiteAGauche(evenement.currentTarget));
    if (!commande) return;
    evenement.preventDefault();
    if (commande.type === "historique") {
      etat.executer(commande.sens);
      return;
    }
    if (etat.editeur) return;
    executerCommande(etat, commande);
  };

  const largeurs = COLONNES.map((colonne) =>
    colonne.id === "designation" ? `minmax(${colonne.largeur}px, 1fr)` : `${colonne.largeur}px`,
  ).join(" ");

  return (
    <div
      className="metre-grille"
      role="grid"
      aria-label={texte("affaire.sections.metre.titre")}
      aria-rowcount={lignes.length + 1}
      aria-colcount={COLONNES.length}
      aria-readonly={!p.modifiable}
      style={{ ["--colonnes-grille" as string]: `${largeurs} 14px` }}
    >
      <input
        ref={capteur}
        className="grille-capteur"
        aria-label={texte("affaire.sections.metre.titre")}
        aria-activedescendant={
          selection ? idCellule(selection.ligne, selection.colonne) : undefined
        }
        autoComplete="off"
        spellCheck={false}
        onKeyDown={touche}
        {...gestionnairesSaisie}
        onCopy={(evenement) => {
          evenement.preventDefault();
          evenement.clipboardData.setData("text/plain", grille.getState().texteACopier());
        }}
        onCut={(evenement) => {
          evenement.preventDefault();
        }}
        onPaste={(evenement) => {
          evenement.preventDefault();
          grille.getState().coller(evenement.clipboardData.getData("text/plain"));
        }}
      />
      <div
        ref={defilement}
        className="grille-defilement"
        onMouseDown={(evenement) => {
          pressionHorsRangees(evenement, "grille-corps", grille.getState(), focaliser);
        }}
      >
        <div className="grille-entete" role="row" aria-rowindex={1}>
          {COLONNES.map((colonne, index) => (
            <div
              key={colonne.id}
              role="columnheader"
              aria-colindex={index + 1}
              className={colonne.numerique ? "entete entete-numerique" : "entete"}
              data-infobulle={texte(`metre.infobulles.colonnes.${colonne.id}.titre`)}
              data-infobulle-detail={texte(`metre.infobulles.colonnes.${colonne.id}.detail`)}
            >
              {texte(`metre.colonnes.${colonne.id}`)}
            </div>
          ))}
          <div className="entete" role="presentation" />
        </div>
        <div className="grille-corps" style={{ blockSize: virtuel.getTotalSize() }}>
          {virtuel.getVirtualItems().map((element) => {
            const ligne = lignes[element.index];
            const noeud = ligne && arbre.noeuds[ligne.id];
            if (!ligne || !noeud) return null;
            const choisie = selection?.ligne === noeud.id;
            const edite = editeur?.ligne === noeud.id;
            return (
              <Rangee
                key={noeud.id}
                noeud={noeud}
                profondeur={ligne.profondeur}
                aEnfants={ligne.aEnfants}
                rang={element.index}
                debut={element.start}
                modifiable={p.modifiable}
                uniteMesure={
                  noeud.type === "ligne"
                    ? uniteDeLigne(arbre, noeud)
                    : noeud.type === "poste"
                      ? noeud.unite
                      : ""
                }
                calculs={calculs}
                resultatLigne={noeud.type === "ligne" ? resultats.ligne(noeud.id) : undefined}
                resultatPoste={noeud.type === "poste" ? resultats.poste(noeud.id) : undefined}
                verifications={
                  noeud.type === "poste" ? resultats.verifications(noeud.id) : undefined
                }
                compte={nombres.get(noeud.id) ?? 0}
                aLignes={noeud.type === "poste" && ligne.aEnfants}
                replie={replies.has(noeud.id)}
                colonneChoisie={choisie ? selection.colonne : undefined}
                editeur={edite ? editeur : undefined}
                surlignage={surlignes.has(noeud.id) ? surlignage : undefined}
                anneau={choisie && surlignage === "danger"}
                unitesRecentes={edite ? resultats.unitesRecentes : undefined}
                langue={langue}
                grille={grille}
                focaliser={focaliser}
              />
            );
          })}
        </div>
      </div>
    </div>
  );
}
