// The take-off grid's own state (selection, open editor, collapsed rows, highlighted actions)
// and every command the keyboard, the mouse and the toolbar give it. The tree itself lives in
// the take-off store; the grid changes it only through recorded changes.
import { createStore } from "zustand/vanilla";
import { deplacer, desindenter, dupliquer, indenter, modifierNoeuds, supprimer } from "./arbre";
import { type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import { ajouterLigne, ajouterLot, ajouterPoste, type Ajout } from "./ajouts";
import type { CalculsMetre } from "./calculs";
import {
  INDEX_COLONNE,
  celluleModifiable,
  champsSaisis,
  texteDeCellule,
  type ContexteCellule,
  type IdColonne,
} from "./cellules";
import { preparerCollage } from "./collage";
import { ancetres, contenuDe, derivationLignes, type Contenu, type LigneGrille } from "./lignes";
import { celluleDeplacee, rangDeLigne, type Cellule } from "./navigation";
import { raisonIndisponible, type ActionMetre, type Raison } from "./raisons";
import { convertirSaisie } from "./saisie";

export interface EditeurOuvert {
  readonly ligne: string;
  readonly colonne: IdColonne;
  readonly texte: string;
  readonly invalide: boolean;
}

export type Surlignage = "danger" | "accent";

export interface EtatGrille {
  readonly selection: Cellule | undefined;
  readonly editeur: EditeurOuvert | undefined;
  readonly replies: ReadonlySet<string>;
  /** Rows an action under the pointer would touch, and how to show them. */
  readonly surlignage: Surlignage | undefined;
  /** Values the last paste skipped (0 once the notice is gone). */
  readonly ignores: number;
}

export interface DependancesGrille {
  readonly lireArbre: () => ArbreMetre;
  /** Calls back after every change of the tree, whatever its cause. */
  readonly abonnerArbre: (ecouteur: () => void) => () => void;
  readonly appliquer: (change: (arbre: ArbreMetre) => ArbreMetre) => void;
  readonly annuler: () => void;
  readonly retablir: () => void;
  readonly modifiable: () => boolean;
  readonly peutAnnuler: () => boolean;
  readonly peutRetablir: () => boolean;
  readonly calculs: Pick<CalculsMetre, "lireNombre" | "normaliserUnite" | "dimensionsUnite">;
  readonly genererId: () => string;
}

export type ActionDirecte = Exclude<ActionMetre, "importer" | "details" | "supprimer">;

export interface CommandesGrille {
  readonly lignes: () => readonly LigneGrille[];
  readonly contexteCellule: () => ContexteCellule;
  readonly raison: (action: ActionMetre) => Raison | undefined;
  readonly selectionner: (cellule: Cellule | undefined) => void;
  /** Moves the selection by rows and columns, kept inside the grid. */
  readonly deplacerSelection: (lignes: number, colonnes: number) => void;
  /** Opens the editor on the selected cell, with its stored text unless a text is given;
   * nothing on a cell that cannot be edited. */
  readonly ouvrirEditeur: (texte?: string) => void;
  readonly saisir: (texte: string) => void;
  /** Closes the editor without saving. */
  readonly abandonnerEdition: () => void;
  /** Stores the editor's text (or the given one); false when a number does not read. */
  readonly validerEdition: (texte?: string) => boolean;
  /** Validates, then moves the selection on success. */
  readonly validerEtDeplacer: (lignes: number, colonnes: number, texte?: string) => boolean;
  readonly viderCellule: () => void;
  readonly texteACopier: () => string;
  readonly coller: (texte: string) => void;
  readonly basculerRepli: (id: string) => void;
  readonly executer: (action: ActionDirecte) => void;
  /** What deleting the selection would remove, when it asks for a confirmation. */
  contenuASupprimer(): { noeud: NoeudMetre; contenu: Contenu } | undefined;
  readonly supprimerSelection: () => void;
  readonly surligner: (surlignage: Surlignage | undefined) => void;
  readonly oublierIgnores: () => void;
  /** Follows the tree while the grid is shown; returns the way to stop. */
  readonly attacher: () => () => void;
}

export type StoreGrille = ReturnType<typeof creerEtatGrille>;

const SANS_REPLI: ReadonlySet<string> = new Set();

export function creerEtatGrille(dependances: DependancesGrille) {
  const { lireArbre, calculs } = dependances;
  return createStore<EtatGrille & CommandesGrille>()((set, get) => {
    const deriver = derivationLignes();
    let memo: {
      enfants: ArbreMetre["enfants"];
      replies: ReadonlySet<string>;
      lignes: readonly LigneGrille[];
    } | null = null;
    // Rows follow the child lists: editing a node's fields keeps them as they are.
    const lignes = () => {
      const arbre = lireArbre();
      const { replies } = get();
      if (memo?.enfants !== arbre.enfants || memo.replies !== replies) {
        memo = { enfants: arbre.enfants, replies, lignes: deriver(arbre, replies) };
      }
      return memo.lignes;
    };
    // The same object while the tree and the right to edit are the same, so that rows drawn
    // again for a selection or a typed character are skipped.
    let contexte: ContexteCellule | undefined;
    const contexteCellule = (): ContexteCellule => {
      const arbre = lireArbre();
      const modifiable = dependances.modifiable();
      if (contexte?.arbre !== arbre || contexte.modifiable !== modifiable) {
        contexte = { arbre, modifiable, dimensionsUnite: calculs.dimensionsUnite };
      }
      return contexte;
    };
    const selectionne = () => lireArbre().noeuds[get().selection?.ligne ?? ""];
    /** The selected cell, when the user may write in it. */
    const celluleChoisieModifiable = () => {
      const { selection } = get();
      const cible = selectionne();
      if (!selection || !cible || !celluleModifiable(contexteCellule(), cible, selection.colonne))
        return undefined;
      return { selection, cible };
    };

    const selectionner = (cellule: Cellule | undefined) => {
      const { replies, editeur } = get();
      const caches = cellule
        ? ancetres(lireArbre(), cellule.ligne).filter((id) => replies.has(id))
        : [];
      const ouvert =
        editeur && editeur.ligne === cellule?.ligne && editeur.colonne === cellule.colonne;
      set({
        selection: cellule,
        editeur: ouvert ? editeur : undefined,
        ...(caches.length > 0
          ? { replies: new Set([...replies].filter((id) => !caches.includes(id))) }
          : {}),
      });
    };

    const validerEdition = (texte?: string): boolean => {
      const { editeur } = get();
      if (!editeur) return true;
      const saisie = texte ?? editeur.texte;
      const cible = lireArbre().noeuds[editeur.ligne];
      if (!cible || !celluleModifiable(contexteCellule(), cible, editeur.colonne)) {
        set({ editeur: undefined });
        return true;
      }
      const valeur = convertirSaisie(editeur.colonne, saisie, calculs);
      if (valeur === undefined) {
        set({ editeur: { ...editeur, texte: saisie, invalide: true } });
        return false;
      }
      set({ editeur: undefined });
      if (valeur !== texteDeCellule(cible, editeur.colonne)) {
        const champs = champsSaisis(cible, editeur.colonne, valeur);
        dependances.appliquer((arbre) => modifierNoeuds(arbre, [{ id: cible.id, champs }]));
      }
      return true;
    };

    const ajouter = (ajout: (arbre: ArbreMetre) => Ajout | undefined) => {
      let nouveau: string | undefined;
      dependances.appliquer((arbre) => {
        const resultat = ajout(arbre);
        nouveau = resultat?.id;
        return resultat?.arbre ?? arbre;
      });
      if (nouveau !== undefined) selectionner({ ligne: nouveau, colonne: "designation" });
    };

    return {
      selection: undefined,
      editeur: undefined,
      replies: SANS_REPLI,
      surlignage: undefined,
      ignores: 0,
      lignes,
      contexteCellule,
      raison: (action) =>
        raisonIndisponible(action, {
          arbre: lireArbre(),
          selection: get().selection?.ligne,
          modifiable: dependances.modifiable(),
          peutAnnuler: dependances.peutAnnuler(),
          peutRetablir: dependances.peutRetablir(),
        }),
      selectionner,
      deplacerSelection: (dLignes, dColonnes) => {
        const cible = celluleDeplacee(lignes(), get().selection, dLignes, dColonnes);
        if (cible) selectionner(cible);
      },
      ouvrirEditeur: (texte) => {
        const choisie = celluleChoisieModifiable();
        if (!choisie) return;
        const { selection, cible } = choisie;
        set({
          editeur: {
            ...selection,
            texte: texte ?? texteDeCellule(cible, selection.colonne),
            invalide: false,
          },
        });
      },
      saisir: (texte) => {
        const { editeur } = get();
        if (editeur) set({ editeur: { ...editeur, texte, invalide: false } });
      },
      abandonnerEdition: () => {
        set({ editeur: undefined });
      },
      validerEdition,
      validerEtDeplacer: (dLignes, dColonnes, texte) => {
        const { editeur } = get();
        if (!validerEdition(texte)) return false;
        const depart = editeur
          ? { ligne: editeur.ligne, colonne: editeur.colonne }
          : get().selection;
        const cible = celluleDeplacee(lignes(), depart, dLignes, dColonnes);
        if (cible) selectionner(cible);
        return true;
      },
      viderCellule: () => {
        const choisie = celluleChoisieModifiable();
        if (!choisie) return;
        const { selection, cible } = choisie;
        const valeur = convertirSaisie(selection.colonne, "", calculs) ?? "";
        if (valeur === texteDeCellule(cible, selection.colonne)) return;
        const champs = champsSaisis(cible, selection.colonne, valeur);
        dependances.appliquer((arbre) => modifierNoeuds(arbre, [{ id: cible.id, champs }]));
      },
      texteACopier: () => {
        const { selection } = get();
        const cible = selectionne();
        return selection && cible ? texteDeCellule(cible, selection.colonne) : "";
      },
      coller: (texte) => {
        const { selection } = get();
        const visibles = lignes();
        const rang = selection ? rangDeLigne(visibles, selection.ligne) : -1;
        if (!selection || rang < 0) return;
        const { noeuds } = lireArbre();
        const { modifications, ignores } = preparerCollage({
          texte,
          lignes: visibles.map((ligne) => noeuds[ligne.id]),
          depart: { ligne: rang, colonne: INDEX_COLONNE.get(selection.colonne) ?? 0 },
          contexte: contexteCellule(),
          lecteurs: calculs,
        });
        if (modifications.length > 0) {
          dependances.appliquer((arbre) => modifierNoeuds(arbre, modifications));
        }
        set({ ignores });
      },
      basculerRepli: (id) => {
        const { replies, selection } = get();
        if (replies.has(id)) {
          set({ replies: new Set([...replies].filter((autre) => autre !== id)) });
          return;
        }
        const dedans =
          selection !== undefined && ancetres(lireArbre(), selection.ligne).includes(id);
        if (dedans && !validerEdition()) return;
        set({
          replies: new Set([...replies, id]),
          ...(dedans ? { selection: { ligne: id, colonne: "designation" } } : {}),
        });
      },
      executer: (action) => {
        if (get().raison(action)) return;
        const id = get().selection?.ligne;
        const { genererId } = dependances;
        switch (action) {
          case "lot":
            ajouter((arbre) => ajouterLot(arbre, id, genererId));
            break;
          case "poste":
            ajouter((arbre) => ajouterPoste(arbre, id, genererId));
            break;
          case "ligne":
          case "deduction":
            ajouter((arbre) => ajouterLigne(arbre, id, genererId, action === "deduction"));
            break;
          case "dupliquer":
            ajouter((arbre) => dupliquer(arbre, id ?? "", genererId));
            break;
          case "monter":
          case "descendre":
            dependances.appliquer((arbre) =>
              deplacer(arbre, id ?? "", action === "monter" ? -1 : 1),
            );
            break;
          case "indenter":
            dependances.appliquer((arbre) => indenter(arbre, id ?? ""));
            break;
          case "desindenter":
            dependances.appliquer((arbre) => desindenter(arbre, id ?? ""));
            break;
          case "annuler":
            dependances.annuler();
            break;
          case "retablir":
            dependances.retablir();
            break;
        }
      },
      contenuASupprimer: () => {
        const cible = selectionne();
        if (!cible || cible.type === "ligne") return undefined;
        const contenu = contenuDe(lireArbre(), cible.id);
        return contenu.sousLots + contenu.postes + contenu.lignes > 0
          ? { noeud: cible, contenu }
          : undefined;
      },
      supprimerSelection: () => {
        const id = get().selection?.ligne;
        if (id === undefined || !dependances.modifiable()) return;
        set({ selection: undefined, editeur: undefined, surlignage: undefined });
        dependances.appliquer((arbre) => supprimer(arbre, id));
      },
      surligner: (surlignage) => {
        set({ surlignage });
      },
      oublierIgnores: () => {
        set({ ignores: 0 });
      },
      // A selection or an editor whose row is gone (undo of an add, a synchronisation replacing
      // the tree) is dropped, so nothing ever points at a missing node.
      attacher: () =>
        dependances.abonnerArbre(() => {
          const arbre = lireArbre();
          const { selection, editeur } = get();
          const selectionPerdue = selection !== undefined && !(selection.ligne in arbre.noeuds);
          const editeurPerdu = editeur !== undefined && !(editeur.ligne in arbre.noeuds);
          if (selectionPerdue || editeurPerdu) {
            set({
              ...(selectionPerdue ? { selection: undefined, surlignage: undefined } : {}),
              ...(editeurPerdu ? { editeur: undefined } : {}),
            });
          }
        }),
    };
  });
}
