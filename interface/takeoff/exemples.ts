// Small trees written as nested descriptions, for tests and benchmarks: each node names its own
// id so that expectations read as the tree they check.
import {
  ARBRE_VIDE,
  RACINE,
  inserer,
  nouveauLot,
  nouveauPoste,
  nouvelleLigne,
  type ArbreMetre,
  type ChampsNoeud,
  type NoeudMetre,
  type TypeNoeud,
} from "./arbre";

export interface Description {
  readonly type: TypeNoeud;
  readonly id: string;
  readonly champs: ChampsNoeud;
  readonly enfants: readonly Description[];
}

export const lot = (id: string, champs: ChampsNoeud = {}, enfants: Description[] = []) =>
  ({ type: "lot", id, champs, enfants }) satisfies Description;
export const poste = (id: string, champs: ChampsNoeud = {}, enfants: Description[] = []) =>
  ({ type: "poste", id, champs, enfants }) satisfies Description;
export const ligne = (id: string, champs: ChampsNoeud = {}) =>
  ({ type: "ligne", id, champs, enfants: [] }) satisfies Description;

function creer(description: Description, parent: string): NoeudMetre {
  const { id, champs } = description;
  switch (description.type) {
    case "lot":
      return { ...nouveauLot(id, parent), ...champs, id, parent, type: "lot" };
    case "poste":
      return { ...nouveauPoste(id, parent), ...champs, id, parent, type: "poste" };
    case "ligne":
      return { ...nouvelleLigne(id, parent), ...champs, id, parent, type: "ligne" };
  }
}

export function construire(descriptions: readonly Description[]): ArbreMetre {
  let arbre = ARBRE_VIDE;
  const placer = (liste: readonly Description[], parent: string) => {
    for (const description of liste) {
      arbre = inserer(arbre, creer(description, parent), Number.MAX_SAFE_INTEGER);
      placer(description.enfants, description.id);
    }
  };
  placer(descriptions, RACINE);
  return arbre;
}

/** An id generator giving `prefixe1`, `prefixe2`, … */
export function compteurIds(prefixe = "n"): () => string {
  let suivant = 0;
  return () => `${prefixe}${(suivant += 1)}`;
}
