// Small trees written as nested descriptions, for tests and benchmarks: each node names its own
// id so that expectations read as the tree they check.
import { inserer, nouveauLot, nouveauPoste, nouvelleLigne, type ChampsNoeud } from "./arbre";
import {
  ARBRE_VIDE,
  RACINE,
  type ArbreMetre,
  type NoeudMetre,
  type TypeNoeud,
} from "../enregistrements/metre";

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

/** A generated take-off: `lots` lots of `postes` m² items of `lignes` lines each, every line
 * with a count, a length and a width. */
export function metreGenere(lots: number, postes: number, lignes: number): ArbreMetre {
  const noeuds: Record<string, NoeudMetre> = {};
  const racine: string[] = [];
  const enfants: Record<string, string[]> = { [RACINE]: racine };
  for (let l = 1; l <= lots; l += 1) {
    const idLot = `l${l}`;
    noeuds[idLot] = { ...nouveauLot(idLot, RACINE, String(l * 100)), designation: `Bâtiment ${l}` };
    racine.push(idLot);
    const postesDuLot: string[] = (enfants[idLot] = []);
    for (let p = 1; p <= postes; p += 1) {
      const idPoste = `${idLot}p${p}`;
      noeuds[idPoste] = {
        ...nouveauPoste(idPoste, idLot, String(l * 100 + p)),
        designation: `Enduit intérieur, pièce ${p}`,
        unite: "m²",
      };
      postesDuLot.push(idPoste);
      const lignesDuPoste: string[] = (enfants[idPoste] = []);
      for (let g = 1; g <= lignes; g += 1) {
        const idLigne = `${idPoste}g${g}`;
        noeuds[idLigne] = {
          ...nouvelleLigne(idLigne, idPoste),
          designation: `Mur ${g}`,
          nombre: String(1 + (g % 3)),
          longueur: `${3 + (g % 7)}.5`,
          largeur: "2.8",
        };
        lignesDuPoste.push(idLigne);
      }
    }
  }
  return { noeuds, enfants };
}
