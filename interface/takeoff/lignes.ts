// The grid's rows: the tree walked depth first, children of collapsed rows skipped, and the
// counts each row shows. Both are computed once per tree (and set of collapsed rows).
import { RACINE, descendants, enfantsDe, type ArbreMetre, type NoeudMetre } from "./arbre";

export interface LigneGrille {
  readonly noeud: NoeudMetre;
  readonly profondeur: number;
  readonly aEnfants: boolean;
}

export function lignesVisibles(arbre: ArbreMetre, replies: ReadonlySet<string>): LigneGrille[] {
  const lignes: LigneGrille[] = [];
  const parcourir = (parent: string, profondeur: number) => {
    for (const id of enfantsDe(arbre, parent)) {
      const noeud = arbre.noeuds[id];
      if (!noeud) continue;
      const aEnfants = enfantsDe(arbre, id).length > 0;
      lignes.push({ noeud, profondeur, aEnfants });
      if (aEnfants && !replies.has(id)) parcourir(id, profondeur + 1);
    }
  };
  parcourir(RACINE, 0);
  return lignes;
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

const comptesParArbre = new WeakMap<ArbreMetre, ReadonlyMap<string, number>>();

/** For a lot, the items inside it at any depth; for an item, its lines. */
export function comptes(arbre: ArbreMetre): ReadonlyMap<string, number> {
  const connus = comptesParArbre.get(arbre);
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
  comptesParArbre.set(arbre, resultat);
  return resultat;
}
