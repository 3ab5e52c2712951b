// The catalogue grid's own state (selected cell, open editor) and its commands, over the rows and
// columns its page draws. Rows are records with an id; every change goes through a column's
// commit action, so the page's store records it.
import { createStore } from "zustand/vanilla";
import { estEditable, valeurOption, type ColonneCatalogue, type LecteursGrille } from "./colonnes";
import { commandesEdition, type CommandesEdition, type EditeurOuvert } from "./edition";
import { celluleDeplacee, type Cellule } from "./navigation";
import { convertirSaisie } from "./saisie";

export interface ContenuGrille<R extends { readonly id: string }> {
  readonly lignes: readonly R[];
  readonly colonnes: readonly ColonneCatalogue<R>[];
  readonly lectureSeule: boolean;
  readonly lecteurs: LecteursGrille;
}

export interface EtatCatalogue {
  readonly selection: Cellule | undefined;
  readonly editeur: EditeurOuvert | undefined;
}

export interface CommandesCatalogue extends CommandesEdition {
  readonly selectionner: (cellule: Cellule | undefined) => void;
  readonly deplacerSelection: (lignes: number, colonnes: number) => void;
  /** Gives the rows and columns the grid shows now (the view, once drawn), and drops a
   * selection or an editor whose row is gone (deleted, filtered out, undone). */
  readonly definirContenu: (contenu: ContenuGrille<{ readonly id: string }>) => void;
}

export type StoreCatalogue = ReturnType<typeof creerEtatCatalogue>;

const SANS_CONTENU: ContenuGrille<{ readonly id: string }> = {
  lignes: [],
  colonnes: [],
  lectureSeule: true,
  lecteurs: {
    lireNombre: () => undefined,
    normaliserUnite: (texte) => ({ code: texte.trim(), connue: false }),
    sectionsUnites: () => [],
  },
};

export function creerEtatCatalogue() {
  let contenu = SANS_CONTENU;
  const ids = () => contenu.colonnes.map((colonne) => colonne.id);
  const trouver = (cellule: Cellule) => {
    const ligne = contenu.lignes.find((r) => r.id === cellule.ligne);
    const colonne = contenu.colonnes.find((c) => c.id === cellule.colonne);
    return ligne && colonne ? { ligne, colonne } : undefined;
  };
  const valeurDe = (cellule: Cellule) => {
    const trouvee = trouver(cellule);
    return trouvee?.colonne.valeur?.(trouvee.ligne) ?? "";
  };
  const deplacee = (depart: Cellule | undefined, lignes: number, colonnes: number) =>
    celluleDeplacee(contenu.lignes, ids(), depart, lignes, colonnes, ids()[0] ?? "");

  return createStore<EtatCatalogue & CommandesCatalogue>()((set, get) => {
    const selectionner = (cellule: Cellule | undefined) => {
      const { editeur } = get();
      const ouvert =
        editeur && editeur.ligne === cellule?.ligne && editeur.colonne === cellule.colonne;
      set({ selection: cellule, editeur: ouvert ? editeur : undefined });
    };
    const edition = commandesEdition<string>(
      {
        modifiable: (cellule) => {
          const trouvee = trouver(cellule);
          return (
            trouvee !== undefined &&
            estEditable(trouvee.colonne, trouvee.ligne, contenu.lectureSeule)
          );
        },
        valeur: valeurDe,
        // a search cell opens empty, so that typing searches at once; a list cell on its label
        texte: (cellule) => {
          const trouvee = trouver(cellule);
          if (trouvee?.colonne.genre === "recherche") return "";
          const valeur = valeurDe(cellule);
          if (trouvee?.colonne.genre !== "choix") return valeur;
          const options = trouvee.colonne.options?.(trouvee.ligne) ?? [];
          return options.find((option) => option.valeur === valeur)?.libelle ?? valeur;
        },
        convertir: (cellule, texte) => {
          const trouvee = trouver(cellule);
          if (!trouvee) return null;
          const { colonne, ligne } = trouvee;
          if (colonne.genre === "choix" || colonne.genre === "recherche") {
            return valeurOption(colonne.options?.(ligne) ?? [], texte);
          }
          if (colonne.genre === "affichage") return null;
          return convertirSaisie(colonne.genre, texte, contenu.lecteurs);
        },
        enregistrer: (cellule, valeur) => {
          const trouvee = trouver(cellule);
          trouvee?.colonne.valider?.(trouvee.ligne, valeur);
        },
        videable: (cellule) => {
          const genre = trouver(cellule)?.colonne.genre;
          return genre !== "choix" && genre !== "recherche";
        },
        deplacer: deplacee,
      },
      get,
      set,
    );
    return {
      selection: undefined,
      editeur: undefined,
      selectionner,
      deplacerSelection: (lignes, colonnes) => {
        const cible = deplacee(get().selection, lignes, colonnes);
        if (cible) selectionner(cible);
      },
      definirContenu: (nouveau) => {
        contenu = nouveau;
        const { selection, editeur } = get();
        const presente = (cellule: Cellule | undefined) =>
          cellule === undefined || trouver(cellule) !== undefined;
        if (!presente(selection) || !presente(editeur)) {
          set({
            selection: presente(selection) ? selection : undefined,
            editeur: presente(editeur) ? editeur : undefined,
          });
        }
      },
      ...edition,
    };
  });
}
