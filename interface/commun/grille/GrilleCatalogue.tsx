// The catalogue grid: the keyboard-driven editable grid of the catalogue, the assembly
// compositions and, later, the project resources and the pricing grid. Rows are records, columns
// descriptors; rows are drawn virtually under a fixed header, and one hidden field holds the focus
// while no editor is open, so that keys and text composed through an input method reach the grid.
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from "react";
import { useStore } from "zustand";
import { useRangeesVirtuelles } from "./rangees";
import { pressionHorsRangees, useSaisieCapteur } from "./capteur";
import { commandeGrille, estDroiteAGauche, toucheEditeur } from "./clavier";
import { estEditable, type ColonneCatalogue, type LecteursGrille } from "./colonnes";
import { executerCommande } from "./commandes";
import type { EditeurOuvert } from "./edition";
import { EditeurCellule } from "./EditeurCellule";
import type { StoreCatalogue } from "./etatCatalogue";
import "./grille.css";

interface ProprietesGrille<R extends { readonly id: string }> {
  readonly id: string;
  readonly etiquette: string;
  readonly grille: StoreCatalogue;
  readonly lignes: readonly R[];
  /** The same array while the columns are the same: rows are drawn again only when it changes. */
  readonly colonnes: readonly ColonneCatalogue<R>[];
  readonly lecteurs: LecteursGrille;
  readonly lectureSeule?: boolean;
  readonly capteur: RefObject<HTMLInputElement | null>;
  /** Undo and redo of the store behind the rows. */
  readonly historique?: { annuler(): void; retablir(): void };
  readonly classeRangee?: (ligne: R) => string | undefined;
  /** Drawn instead of the rows when there are none. */
  readonly vide?: ReactNode;
}

/** Element id of a cell, for the grid's active descendant. */
const idCellule = (grille: string, ligne: string, colonne: string) =>
  `${grille}-${ligne}-${colonne}`;

export function GrilleCatalogue<R extends { readonly id: string }>(p: ProprietesGrille<R>) {
  const { grille, lignes, colonnes, lecteurs, capteur } = p;
  const lectureSeule = p.lectureSeule ?? false;
  const defilement = useRef<HTMLDivElement>(null);
  const selection = useStore(grille, (etat) => etat.selection);
  const editeur = useStore(grille, (etat) => etat.editeur);

  // the grid's state reads rows as records with an id, whatever else they hold
  const colonnesLues = colonnes as unknown as readonly ColonneCatalogue<{ readonly id: string }>[];
  useLayoutEffect(() => {
    grille.getState().definirContenu({ lignes, colonnes: colonnesLues, lectureSeule, lecteurs });
  }, [grille, lignes, colonnesLues, lectureSeule, lecteurs]);

  const focaliser = useCallback(() => {
    capteur.current?.focus({ preventScroll: true });
  }, [capteur]);

  // A grid drawn with a selection (its first row just added from an empty state) takes the keys.
  useEffect(() => {
    if (grille.getState().selection) focaliser();
  }, [grille, focaliser]);

  const virtuel = useRangeesVirtuelles(lignes, defilement, selection?.ligne);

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
    const commande = commandeGrille(evenement, estDroiteAGauche(evenement.currentTarget));
    if (!commande) return;
    if (commande.type === "historique") {
      if (!p.historique) return;
      evenement.preventDefault();
      p.historique[commande.sens]();
      return;
    }
    evenement.preventDefault();
    if (etat.editeur) return;
    executerCommande(etat, commande);
  };

  const pistes = colonnes.map((colonne) => colonne.largeur).join(" ");

  return (
    <div
      className="grille"
      role="grid"
      aria-label={p.etiquette}
      aria-rowcount={lignes.length + 1}
      aria-colcount={colonnes.length}
      aria-readonly={lectureSeule}
      style={{ ["--colonnes-grille" as string]: pistes }}
    >
      <input
        ref={capteur}
        className="grille-capteur"
        aria-label={p.etiquette}
        aria-activedescendant={
          selection ? idCellule(p.id, selection.ligne, selection.colonne) : undefined
        }
        autoComplete="off"
        spellCheck={false}
        onKeyDown={touche}
        {...gestionnairesSaisie}
      />
      <div
        ref={defilement}
        className="grille-defilement"
        onMouseDown={(evenement) => {
          pressionHorsRangees(evenement, "grille-corps", grille.getState(), focaliser);
        }}
      >
        <div className="grille-entete" role="row" aria-rowindex={1}>
          {colonnes.map((colonne, index) => (
            <div
              key={colonne.id}
              role="columnheader"
              aria-colindex={index + 1}
              className={
                colonne.numerique || colonne.genre === "nombre"
                  ? "grille-titre grille-numerique"
                  : "grille-titre"
              }
              data-infobulle={colonne.infobulle}
            >
              {colonne.titre}
            </div>
          ))}
        </div>
        {lignes.length === 0 && p.vide}
        <div className="grille-corps" style={{ blockSize: virtuel.getTotalSize() }}>
          {virtuel.getVirtualItems().map((element) => {
            const ligne = lignes[element.index];
            if (!ligne) return null;
            const choisie = selection?.ligne === ligne.id;
            return (
              <Rangee
                key={ligne.id}
                id={p.id}
                ligne={ligne}
                rang={element.index}
                debut={element.start}
                colonnes={colonnesLues}
                lectureSeule={lectureSeule}
                classe={p.classeRangee?.(ligne)}
                colonneChoisie={choisie ? selection.colonne : undefined}
                editeur={editeur?.ligne === ligne.id ? editeur : undefined}
                lecteurs={lecteurs}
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

interface ProprietesRangee {
  readonly id: string;
  readonly ligne: { readonly id: string };
  readonly rang: number;
  readonly debut: number;
  readonly colonnes: readonly ColonneCatalogue<{ readonly id: string }>[];
  readonly lectureSeule: boolean;
  readonly classe: string | undefined;
  readonly colonneChoisie: string | undefined;
  readonly editeur: EditeurOuvert | undefined;
  readonly lecteurs: LecteursGrille;
  readonly grille: StoreCatalogue;
  readonly focaliser: () => void;
}

/** A row is drawn again only when its record, its selection or its editor changed. */
const Rangee = memo(function Rangee(p: ProprietesRangee) {
  const { ligne, grille } = p;
  return (
    <div
      className={["grille-rangee", p.classe ?? "", p.colonneChoisie ? "grille-rangee-choisie" : ""]
        .join(" ")
        .trim()}
      role="row"
      aria-rowindex={p.rang + 2}
      aria-selected={p.colonneChoisie !== undefined}
      style={{ transform: `translateY(${p.debut}px)` }}
    >
      {p.colonnes.map((colonne, index) => {
        const editable = estEditable(colonne, ligne, p.lectureSeule);
        const choisie = p.colonneChoisie === colonne.id;
        const edite = p.editeur?.colonne === colonne.id ? p.editeur : undefined;
        const valeur = colonne.valeur?.(ligne) ?? "";
        const contenu = colonne.affichage ? colonne.affichage(ligne) : valeur;
        return (
          <div
            key={colonne.id}
            id={idCellule(p.id, ligne.id, colonne.id)}
            role="gridcell"
            aria-colindex={index + 1}
            aria-selected={choisie}
            aria-readonly={!editable}
            data-colonne={colonne.id}
            className={[
              "grille-cellule",
              colonne.numerique || colonne.genre === "nombre" ? "grille-numerique" : "",
              editable ? "grille-modifiable" : "",
              choisie ? "grille-choisie" : "",
            ].join(" ")}
            data-infobulle={colonne.infobulleCellule?.(ligne)}
            onMouseDown={(evenement) => {
              if (evenement.button !== 0 || edite) return;
              evenement.preventDefault();
              const etat = grille.getState();
              if (etat.editeur && !etat.validerEdition()) return;
              etat.selectionner({ ligne: ligne.id, colonne: colonne.id });
              p.focaliser();
            }}
            onDoubleClick={() => {
              if (!edite) grille.getState().ouvrirEditeur();
            }}
          >
            {edite ? (
              <EditeurCellule
                editeur={edite}
                ligne={ligne}
                colonne={colonne}
                lecteurs={p.lecteurs}
                grille={grille}
                focaliser={p.focaliser}
                idListe={`${p.id}-options`}
              />
            ) : valeur === "" && colonne.indication && !colonne.affichage ? (
              <span className="grille-indication">{colonne.indication}</span>
            ) : (
              contenu
            )}
          </div>
        );
      })}
    </div>
  );
});
