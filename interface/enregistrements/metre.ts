// The take-off tree's records: lots, items and measurement lines, kept in two maps (nodes by id,
// child lists by parent id) under the root `racine`.
import {
  booleen,
  decrire,
  carte,
  decimal,
  estObjet,
  liste,
  objet,
  optionnel,
  parmi,
  texte,
  type Lecteur,
} from "./lecture";

export const RACINE = "racine";

export type TypeNoeud = "lot" | "poste" | "ligne";
export type Origine = "saisie" | "importee";
export type Prestation = "fourni_pose" | "fourniture" | "pose";
export type NatureQuantite = "presumee" | "forfaitaire";

interface NoeudCommun {
  readonly id: string;
  readonly parent: string;
  readonly designation: string;
}

export interface Lot extends NoeudCommun {
  readonly type: "lot";
  readonly code: string;
  readonly installation?: boolean;
}

export interface Poste extends NoeudCommun {
  readonly type: "poste";
  readonly code: string;
  readonly unite: string;
  readonly quantiteSaisie: string;
  readonly origine: Origine;
  readonly referencePlan: string;
  readonly note: string;
  readonly prestation?: Prestation;
  readonly natureQuantite?: NatureQuantite;
}

export interface LigneMetre extends NoeudCommun {
  readonly type: "ligne";
  readonly deduction: boolean;
  readonly nombre: string;
  readonly longueur: string;
  readonly largeur: string;
  readonly hauteur: string;
  readonly formule: string;
  readonly referencePlan: string;
  readonly note: string;
}

export type NoeudMetre = Lot | Poste | LigneMetre;

export interface ArbreMetre {
  readonly noeuds: Readonly<Record<string, NoeudMetre>>;
  readonly enfants: Readonly<Record<string, readonly string[]>>;
}

export const ARBRE_VIDE: ArbreMetre = { noeuds: {}, enfants: { [RACINE]: [] } };

const commun = { id: texte(), parent: texte(), designation: texte("") };

const LECTEURS_NOEUD: Readonly<Record<TypeNoeud, Lecteur<NoeudMetre>>> = {
  lot: objet<Lot>({ ...commun, code: texte(""), installation: optionnel(booleen(false)) }),
  poste: objet<Poste>({
    ...commun,
    code: texte(""),
    unite: texte(""),
    quantiteSaisie: decimal(""),
    origine: parmi<Origine>(["saisie", "importee"], "saisie"),
    referencePlan: texte(""),
    note: texte(""),
    prestation: optionnel(parmi<Prestation>(["fourni_pose", "fourniture", "pose"])),
    natureQuantite: optionnel(parmi<NatureQuantite>(["presumee", "forfaitaire"])),
  }),
  ligne: objet<LigneMetre>({
    ...commun,
    deduction: booleen(false),
    nombre: decimal(""),
    longueur: decimal(""),
    largeur: decimal(""),
    hauteur: decimal(""),
    formule: texte(""),
    referencePlan: texte(""),
    note: texte(""),
  }),
};

/** A node of a known type; one of a type this client does not know is dropped. */
export const lireNoeud: Lecteur<NoeudMetre> = (valeur, signaler) => {
  const type = estObjet(valeur) ? valeur.type : undefined;
  if (type === "lot" || type === "poste" || type === "ligne") {
    return LECTEURS_NOEUD[type](valeur, signaler);
  }
  signaler(`type ${decrire(type)} inconnu`);
  return undefined;
};

const lireChamps = objet<ArbreMetre>({
  noeuds: carte(lireNoeud),
  enfants: carte(liste(texte())),
});

/** A take-off tree; the nodes it drops leave their parents' child lists too. */
export const lireArbreMetre: Lecteur<ArbreMetre> = (valeur, signaler) => {
  const lu = lireChamps(valeur, signaler);
  if (lu === undefined || lu === valeur) return lu;
  const saisis = (valeur as { noeuds: unknown }).noeuds;
  const ecartes = new Set(
    Object.keys(estObjet(saisis) ? saisis : {}).filter((id) => !Object.hasOwn(lu.noeuds, id)),
  );
  if (ecartes.size === 0) return lu;
  const enfants = Object.fromEntries(
    Object.entries(lu.enfants).map(([parent, ids]) => [
      parent,
      ids.some((id) => ecartes.has(id)) ? ids.filter((id) => !ecartes.has(id)) : ids,
    ]),
  );
  return { ...lu, enfants };
};
