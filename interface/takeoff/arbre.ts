// The take-off tree: records, the placement rule and the structural operations. Trees are
// immutable: an operation copies the two maps and the records it changes, and shares every
// other record and child list with the tree it came from, so the undo history holds earlier
// trees by reference.
import {
  RACINE,
  type ArbreMetre,
  type LigneMetre,
  type Lot,
  type NoeudMetre,
  type Poste,
  type TypeNoeud,
} from "../enregistrements/metre";
import { suivreCopie, type CopieSuivie } from "../store/derivations";

type SansIdentite<N> = Omit<N, "id" | "parent" | "type">;

/** Every field a change may set; each node keeps only those of its own kind. */
export type ChampsNoeud = Partial<
  SansIdentite<Lot> & SansIdentite<Poste> & SansIdentite<LigneMetre>
>;

export interface Modification {
  readonly id: string;
  readonly champs: ChampsNoeud;
}

const CHAMPS_PAR_TYPE: Readonly<Record<TypeNoeud, readonly (keyof ChampsNoeud)[]>> = {
  lot: ["code", "designation", "installation"],
  poste: [
    "code",
    "designation",
    "unite",
    "quantiteSaisie",
    "origine",
    "referencePlan",
    "note",
    "prestation",
    "natureQuantite",
  ],
  ligne: [
    "designation",
    "deduction",
    "nombre",
    "longueur",
    "largeur",
    "hauteur",
    "formule",
    "referencePlan",
    "note",
  ],
};

export function nouveauLot(id: string, parent: string, code = ""): Lot {
  return { id, parent, type: "lot", code, designation: "" };
}

export function nouveauPoste(id: string, parent: string, code = ""): Poste {
  return {
    id,
    parent,
    type: "poste",
    code,
    designation: "",
    unite: "",
    quantiteSaisie: "",
    origine: "saisie",
    referencePlan: "",
    note: "",
  };
}

export function nouvelleLigne(id: string, parent: string, deduction = false): LigneMetre {
  return {
    id,
    parent,
    type: "ligne",
    designation: "",
    deduction,
    nombre: "",
    longueur: "",
    largeur: "",
    hauteur: "",
    formule: "",
    referencePlan: "",
    note: "",
  };
}

// Copying the node map is the one cost of an edit that grows with the tree (tens of milliseconds
// at 50,000 lines). A view may copy it ahead, a slice at a time while the page is idle, for the
// edit to come: the copy stays private until the first operation on that tree takes it for the
// tree it returns. Only the last copy is kept, so undoing through a long history holds no copies.
const TRANCHE_COPIE = 1_000;

let copiePreparee:
  | {
      readonly source: ArbreMetre["noeuds"];
      readonly cles: readonly string[];
      readonly copie: Record<string, NoeudMetre>;
      rang: number;
    }
  | undefined;

/** The copy of the tree's node map, taken further while `encoreDuTemps` says so. */
function avancerCopie(arbre: ArbreMetre, encoreDuTemps: () => boolean) {
  if (copiePreparee?.source !== arbre.noeuds) {
    copiePreparee = { source: arbre.noeuds, cles: Object.keys(arbre.noeuds), copie: {}, rang: 0 };
  }
  const preparation = copiePreparee;
  const { cles, copie, source } = preparation;
  while (preparation.rang < cles.length && encoreDuTemps()) {
    const fin = Math.min(preparation.rang + TRANCHE_COPIE, cles.length);
    for (let rang = preparation.rang; rang < fin; rang += 1) {
      const cle = cles[rang] as string;
      copie[cle] = source[cle] as NoeudMetre;
    }
    preparation.rang = fin;
  }
  return preparation;
}

/** Copies the tree's node map ahead of its next edit, slice after slice while `encoreDuTemps`
 * says so (to call while the page is idle); answers whether the copy is complete. */
export function preparerEdition(
  arbre: ArbreMetre,
  encoreDuTemps: () => boolean = () => true,
): boolean {
  const { rang, cles } = avancerCopie(arbre, encoreDuTemps);
  return rang === cles.length;
}

/** A node map of its own for the tree an operation returns, written through the journal of
 * changed keys (so the next comparison with this tree reads only those). The copy made ahead is
 * finished here when the page had no time to: key by key is several times faster than a spread
 * of a map this large. */
function copieDesNoeuds(arbre: ArbreMetre): CopieSuivie<NoeudMetre> {
  const { copie } = avancerCopie(arbre, () => true);
  copiePreparee = undefined;
  return suivreCopie(arbre.noeuds, copie);
}

export function enfantsDe(arbre: ArbreMetre, cle: string): readonly string[] {
  return arbre.enfants[cle] ?? [];
}

export function noeud(arbre: ArbreMetre, id: string | undefined): NoeudMetre | undefined {
  return id === undefined ? undefined : arbre.noeuds[id];
}

/** An item's code and designation joined by a space; "" for any other node or both empty. */
export function libellePoste(arbre: ArbreMetre, id: string): string {
  const poste = arbre.noeuds[id];
  return poste?.type === "poste" ? `${poste.code} ${poste.designation}`.trim() : "";
}

/** Whether a node of this kind may stand under that parent (a missing parent admits nothing). */
export function placementPermis(arbre: ArbreMetre, parent: string, type: TypeNoeud): boolean {
  if (parent === RACINE) return type !== "ligne";
  switch (arbre.noeuds[parent]?.type) {
    case "lot":
      return type !== "ligne";
    case "poste":
      return type === "ligne";
    default:
      return false;
  }
}

/** Places the node at the position (clamped) of its parent's list; throws on a forbidden place. */
export function inserer(arbre: ArbreMetre, nouveau: NoeudMetre, position: number): ArbreMetre {
  if (!placementPermis(arbre, nouveau.parent, nouveau.type)) {
    throw new Error(`Un ${nouveau.type} ne peut pas être placé ici`);
  }
  if (nouveau.id in arbre.noeuds) throw new Error(`Noeud déjà présent : ${nouveau.id}`);
  const freres = enfantsDe(arbre, nouveau.parent);
  const rang = Math.min(Math.max(Math.trunc(position), 0), freres.length);
  const enfants: Record<string, readonly string[]> = {
    ...arbre.enfants,
    [nouveau.parent]: [...freres.slice(0, rang), nouveau.id, ...freres.slice(rang)],
  };
  if (nouveau.type !== "ligne") enfants[nouveau.id] ??= [];
  const noeuds = copieDesNoeuds(arbre);
  noeuds.ecrire(nouveau.id, nouveau);
  return { noeuds: noeuds.carte, enfants };
}

/** Parent and index of a node; throws "Noeud inconnu" for an id that is not in the tree. */
export function positionDe(arbre: ArbreMetre, id: string): { parent: string; index: number } {
  const trouve = arbre.noeuds[id];
  if (!trouve) throw new Error(`Noeud inconnu : ${id}`);
  return { parent: trouve.parent, index: enfantsDe(arbre, trouve.parent).indexOf(id) };
}

/** Every descendant, depth first, each node before its children, children in order. */
export function descendants(arbre: ArbreMetre, id: string): string[] {
  const resultat: string[] = [];
  const pile = [...enfantsDe(arbre, id)].reverse();
  for (let suivant = pile.pop(); suivant !== undefined; suivant = pile.pop()) {
    resultat.push(suivant);
    const sous = enfantsDe(arbre, suivant);
    for (let i = sous.length - 1; i >= 0; i -= 1) pile.push(sous[i] as string);
  }
  return resultat;
}

export function supprimer(arbre: ArbreMetre, id: string): ArbreMetre {
  const cible = arbre.noeuds[id];
  if (!cible) return arbre;
  const noeuds = copieDesNoeuds(arbre);
  const enfants = { ...arbre.enfants };
  for (const retire of [id, ...descendants(arbre, id)]) {
    noeuds.retirer(retire);
    Reflect.deleteProperty(enfants, retire);
  }
  enfants[cible.parent] = enfantsDe(arbre, cible.parent).filter((frere) => frere !== id);
  return { noeuds: noeuds.carte, enfants };
}

/** A deep copy with new ids right after the node; nothing when the node is missing. */
export function dupliquer(
  arbre: ArbreMetre,
  id: string,
  genererId: () => string,
): { id: string; arbre: ArbreMetre } | undefined {
  const original = arbre.noeuds[id];
  if (!original) return undefined;
  const noeuds = copieDesNoeuds(arbre);
  const enfants = { ...arbre.enfants };
  const copier = (source: NoeudMetre, parent: string): string => {
    const copie = { ...source, id: genererId(), parent };
    noeuds.ecrire(copie.id, copie);
    if (copie.type !== "ligne") {
      enfants[copie.id] = enfantsDe(arbre, source.id).map((enfant) =>
        copier(arbre.noeuds[enfant] as NoeudMetre, copie.id),
      );
    }
    return copie.id;
  };
  const idCopie = copier(original, original.parent);
  const freres = enfantsDe(arbre, original.parent);
  const rang = freres.indexOf(id) + 1;
  enfants[original.parent] = [...freres.slice(0, rang), idCopie, ...freres.slice(rang)];
  return { id: idCopie, arbre: { noeuds: noeuds.carte, enfants } };
}

/** Swaps the node with its neighbour; unchanged when there is none on that side. */
export function deplacer(arbre: ArbreMetre, id: string, sens: 1 | -1): ArbreMetre {
  const cible = arbre.noeuds[id];
  if (!cible) return arbre;
  const freres = enfantsDe(arbre, cible.parent);
  const index = freres.indexOf(id);
  const voisin = freres[index + sens];
  if (voisin === undefined) return arbre;
  const ordre = [...freres];
  ordre[index] = voisin;
  ordre[index + sens] = id;
  return { noeuds: arbre.noeuds, enfants: { ...arbre.enfants, [cible.parent]: ordre } };
}

function rattacher(
  arbre: ArbreMetre,
  cible: Lot | Poste,
  nouveauParent: string,
  rang: number,
): ArbreMetre {
  const quittes = enfantsDe(arbre, cible.parent).filter((frere) => frere !== cible.id);
  const enfants = { ...arbre.enfants, [cible.parent]: quittes };
  const accueil = enfants[nouveauParent] ?? [];
  enfants[nouveauParent] = [...accueil.slice(0, rang), cible.id, ...accueil.slice(rang)];
  const noeuds = copieDesNoeuds(arbre);
  noeuds.ecrire(cible.id, { ...cible, parent: nouveauParent });
  return { noeuds: noeuds.carte, enfants };
}

/** The lot just before a lot or item, into which it may be indented, if any. */
export function lotPrecedent(arbre: ArbreMetre, id: string): Lot | undefined {
  const cible = arbre.noeuds[id];
  if (!cible || cible.type === "ligne") return undefined;
  const freres = enfantsDe(arbre, cible.parent);
  const precedent = arbre.noeuds[freres[freres.indexOf(id) - 1] ?? ""];
  return precedent?.type === "lot" ? precedent : undefined;
}

/** Makes a lot or item the last child of the lot just before it; unchanged otherwise. */
export function indenter(arbre: ArbreMetre, id: string): ArbreMetre {
  const cible = arbre.noeuds[id];
  const lot = lotPrecedent(arbre, id);
  if (!cible || cible.type === "ligne" || !lot) return arbre;
  return rattacher(arbre, cible, lot.id, enfantsDe(arbre, lot.id).length);
}

/** Moves a lot or item out of its lot, right after it; unchanged at the root or for a line. */
export function desindenter(arbre: ArbreMetre, id: string): ArbreMetre {
  const cible = arbre.noeuds[id];
  if (!cible || cible.type === "ligne" || cible.parent === RACINE) return arbre;
  const ancien = arbre.noeuds[cible.parent];
  if (!ancien) return arbre;
  const rang = enfantsDe(arbre, ancien.parent).indexOf(ancien.id) + 1;
  return rattacher(arbre, cible, ancien.parent, rang);
}

/** Sets the given fields of each listed node that exists, keeping only its kind's fields. */
export function modifierNoeuds(
  arbre: ArbreMetre,
  modifications: readonly Modification[],
): ArbreMetre {
  let noeuds: CopieSuivie<NoeudMetre> | undefined;
  for (const { id, champs } of modifications) {
    const actuel = (noeuds?.carte ?? arbre.noeuds)[id];
    if (!actuel) continue;
    const retenus = CHAMPS_PAR_TYPE[actuel.type].filter(
      (champ) => champ in champs && champs[champ] !== actuel[champ as keyof NoeudMetre],
    );
    if (retenus.length === 0) continue;
    const modifie: Record<string, unknown> = { ...actuel };
    for (const champ of retenus) modifie[champ] = champs[champ];
    noeuds ??= copieDesNoeuds(arbre);
    noeuds.ecrire(id, modifie as unknown as NoeudMetre);
  }
  return noeuds ? { noeuds: noeuds.carte, enfants: arbre.enfants } : arbre;
}

/** The item's children that are lines, in order. */
export function extraireLignes(arbre: ArbreMetre, idPoste: string): LigneMetre[] {
  return enfantsDe(arbre, idPoste)
    .map((enfant) => arbre.noeuds[enfant])
    .filter((enfant): enfant is LigneMetre => enfant?.type === "ligne");
}
