// The take-off's lots and items depth-first, as the pricing grid and the claims show them.
import { RACINE, type ArbreMetre, type Lot, type Poste } from "../enregistrements/metre";

export interface NoeudOrdonne {
  readonly noeud: Lot | Poste;
  readonly profondeur: number;
}

/** Lots and items depth-first with their depth; measurement lines left out. */
export function noeudsOrdonnes(arbre: ArbreMetre): readonly NoeudOrdonne[] {
  const ordre: NoeudOrdonne[] = [];
  const parcourir = (parent: string, profondeur: number) => {
    for (const id of arbre.enfants[parent] ?? []) {
      const noeud = arbre.noeuds[id];
      if (!noeud || noeud.type === "ligne") continue;
      ordre.push({ noeud, profondeur });
      parcourir(id, profondeur + 1);
    }
  };
  parcourir(RACINE, 0);
  return ordre;
}
