// The grid's rows: the tree walked depth first, children of collapsed rows skipped, and the
// counts each row shows. Rows name their node and depend only on the child lists, so an edit of
// a node's fields keeps them, and a structural edit rebuilds only the subtrees whose lists it
// replaced: trees share every list an edit does not touch.
import { descendants, enfantsDe } from "./arbre";
import { RACINE, type ArbreMetre } from "../enregistrements/metre";

export interface LigneGrille {
  readonly id: string;
  readonly profondeur: number;
  readonly aEnfants: boolean;
}

interface Bloc {
  readonly liste: readonly string[];
  readonly profondeur: number;
  readonly replie: boolean;
  /** The rows under each child, in the list's order. */
  readonly parties: readonly (readonly LigneGrille[])[];
  readonly lignes: readonly LigneGrille[];
}

const AUCUNE: readonly LigneGrille[] = [];
// What a collapsed row with children hides: distinct from AUCUNE so that its parent's rows are
// rebuilt when it gains or loses its last child.
const CACHEES: readonly LigneGrille[] = [];

export type DerivationLignes = (
  arbre: ArbreMetre,
  replies: ReadonlySet<string>,
) => readonly LigneGrille[];

/** Visible rows from one tree to the next, reusing the rows of every unchanged subtree. */
export function derivationLignes(): DerivationLignes {
  let precedents = new Map<string, Bloc>();
  return (arbre, replies) => {
    const blocs = new Map<string, Bloc>();
    const sousLignes = (parent: string, profondeur: number): readonly LigneGrille[] => {
      const liste = enfantsDe(arbre, parent);
      if (liste.length === 0) return AUCUNE;
      const replie = replies.has(parent);
      // lines have no children: an item's rows change only with its list
      const sousPoste = arbre.noeuds[parent]?.type === "poste";
      const parties = replie
        ? []
        : liste.map((id) => (sousPoste ? AUCUNE : sousLignes(id, profondeur + 1)));
      const avant = precedents.get(parent);
      const memes =
        avant?.liste === liste &&
        avant.profondeur === profondeur &&
        avant.replie === replie &&
        avant.parties.every((partie, rang) => partie === parties[rang]);
      const lignes = memes ? avant.lignes : assembler(arbre, liste, profondeur, parties, sousPoste);
      blocs.set(parent, { liste, profondeur, replie, parties, lignes });
      return replie ? CACHEES : lignes;
    };
    const lignes = sousLignes(RACINE, 0);
    precedents = blocs;
    return lignes;
  };
}

function assembler(
  arbre: ArbreMetre,
  liste: readonly string[],
  profondeur: number,
  parties: readonly (readonly LigneGrille[])[],
  sousPoste: boolean,
): readonly LigneGrille[] {
  const lignes: LigneGrille[] = [];
  liste.forEach((id, rang) => {
    if (!(id in arbre.noeuds)) return;
    const aEnfants = !sousPoste && enfantsDe(arbre, id).length > 0;
    lignes.push({ id, profondeur, aEnfants });
    for (const ligne of parties[rang] ?? AUCUNE) lignes.push(ligne);
  });
  return lignes;
}

/** The visible rows of one tree, without reuse. */
export function lignesVisibles(
  arbre: ArbreMetre,
  replies: ReadonlySet<string>,
): readonly LigneGrille[] {
  return derivationLignes()(arbre, replies);
}

/** The lots and items above a node, nearest first. */
export function ancetres(arbre: ArbreMetre, id: string): string[] {
  const liste: string[] = [];
  for (let parent = arbre.noeuds[id]?.parent; parent && parent !== RACINE;) {
    liste.push(parent);
    parent = arbre.noeuds[parent]?.parent;
  }
  return liste;
}

export interface Contenu {
  readonly sousLots: number;
  readonly postes: number;
  readonly lignes: number;
}

/** What deleting a node would take with it. */
export function contenuDe(arbre: ArbreMetre, id: string): Contenu {
  const contenu = { sousLots: 0, postes: 0, lignes: 0 };
  for (const descendant of descendants(arbre, id)) {
    const type = arbre.noeuds[descendant]?.type;
    if (type === "lot") contenu.sousLots += 1;
    else if (type === "poste") contenu.postes += 1;
    else if (type === "ligne") contenu.lignes += 1;
  }
  return contenu;
}

// Counts follow the child lists only (a node never changes kind).
const comptesParListes = new WeakMap<ArbreMetre["enfants"], ReadonlyMap<string, number>>();

/** For a lot, the items inside it at any depth; for an item, its lines. */
export function comptes(arbre: ArbreMetre): ReadonlyMap<string, number> {
  const connus = comptesParListes.get(arbre.enfants);
  if (connus) return connus;
  const resultat = new Map<string, number>();
  const compter = (id: string): number => {
    const noeud = arbre.noeuds[id];
    if (noeud?.type === "poste") {
      resultat.set(id, enfantsDe(arbre, id).length);
      return 1;
    }
    let postes = 0;
    for (const enfant of enfantsDe(arbre, id)) postes += compter(enfant);
    if (noeud) resultat.set(id, postes);
    return postes;
  };
  compter(RACINE);
  comptesParListes.set(arbre.enfants, resultat);
  return resultat;
}
