// Adding lots, items and lines relative to the selection, with the automatic numbering of new
// lots and items. A code is only a starting value: nothing renumbers existing nodes.
import { enfantsDe, inserer, noeud, nouveauLot, nouveauPoste, nouvelleLigne } from "./arbre";
import { RACINE, type ArbreMetre, type Lot } from "../enregistrements/metre";

export interface Ajout {
  readonly id: string;
  readonly arbre: ArbreMetre;
}

const CODE_DE_CENTAINE = /^\d00$/;

/** Code of a lot or item about to be inserted in that parent at that position. */
export function codeAutomatique(arbre: ArbreMetre, parent: string, position: number): string {
  const rang =
    enfantsDe(arbre, parent)
      .slice(0, Math.max(position, 0))
      .filter((frere) => arbre.noeuds[frere]?.type !== "ligne").length + 1;
  const lot = noeud(arbre, parent);
  if (lot?.type !== "lot" || lot.code === "") return String(rang);
  if (CODE_DE_CENTAINE.test(lot.code) && rang < 100) {
    return String(Number(lot.code) + rang).padStart(3, "0");
  }
  return `${lot.code}.${rang}`;
}

function lotEnglobant(arbre: ArbreMetre, selection: string | undefined): Lot | undefined {
  for (let courant = noeud(arbre, selection); courant; courant = noeud(arbre, courant.parent)) {
    if (courant.type === "lot") return courant;
  }
  return undefined;
}

/** A new lot after the lot holding the selection, or at the end of the root. */
export function ajouterLot(
  arbre: ArbreMetre,
  selection: string | undefined,
  genererId: () => string,
): Ajout {
  const englobant = lotEnglobant(arbre, selection);
  const parent = englobant ? englobant.parent : RACINE;
  const position = englobant
    ? enfantsDe(arbre, parent).indexOf(englobant.id) + 1
    : enfantsDe(arbre, RACINE).length;
  const id = genererId();
  const lot = nouveauLot(id, parent, codeAutomatique(arbre, parent, position));
  return { id, arbre: inserer(arbre, lot, position) };
}

/** A new item at the end of the selected lot, after the selected item (or the line's item), or
 * at the end of the root. */
export function ajouterPoste(
  arbre: ArbreMetre,
  selection: string | undefined,
  genererId: () => string,
): Ajout {
  const choisi = noeud(arbre, selection);
  const voisin = choisi?.type === "ligne" ? noeud(arbre, choisi.parent) : choisi;
  let parent = RACINE;
  let position = enfantsDe(arbre, RACINE).length;
  if (voisin?.type === "lot") {
    parent = voisin.id;
    position = enfantsDe(arbre, voisin.id).length;
  } else if (voisin) {
    parent = voisin.parent;
    position = enfantsDe(arbre, parent).indexOf(voisin.id) + 1;
  }
  const id = genererId();
  const poste = nouveauPoste(id, parent, codeAutomatique(arbre, parent, position));
  return { id, arbre: inserer(arbre, poste, position) };
}

/** A new line (or deduction) at the end of the selected item or after the selected line;
 * nothing without a selection or on a lot. */
export function ajouterLigne(
  arbre: ArbreMetre,
  selection: string | undefined,
  genererId: () => string,
  deduction: boolean,
): Ajout | undefined {
  const choisi = noeud(arbre, selection);
  if (!choisi || choisi.type === "lot") return undefined;
  const parent = choisi.type === "poste" ? choisi.id : choisi.parent;
  const freres = enfantsDe(arbre, parent);
  const position = choisi.type === "poste" ? freres.length : freres.indexOf(choisi.id) + 1;
  const id = genererId();
  return { id, arbre: inserer(arbre, nouvelleLigne(id, parent, deduction), position) };
}
