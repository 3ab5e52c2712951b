// A company template: a project structure kept for reuse.
import {
  booleen,
  decrire,
  estObjet,
  liste,
  objet,
  optionnel,
  texte,
  type Lecteur,
} from "./lecture";

export type NoeudModele =
  | {
      readonly type: "lot";
      readonly code: string;
      readonly designation: string;
      readonly installation?: boolean;
      readonly enfants: readonly NoeudModele[];
    }
  | {
      readonly type: "poste";
      readonly code: string;
      readonly designation: string;
      readonly unite: string;
      readonly enfants: readonly [];
    };

export interface ModeleEntreprise {
  readonly id: string;
  readonly nom: string;
  readonly creeLe: string;
  readonly racines: readonly NoeudModele[];
}

/** A template node of a known type; an item's children are always none. */
const lireNoeudModele: Lecteur<NoeudModele> = (valeur, signaler) => {
  const type = estObjet(valeur) ? valeur.type : undefined;
  if (type === "lot") return lireLotModele(valeur, signaler);
  if (type === "poste") return lirePosteModele(valeur, signaler);
  signaler(`type ${decrire(type)} inconnu`);
  return undefined;
};

const lireLotModele = objet<NoeudModele>({
  type: texte(),
  code: texte(""),
  designation: texte(""),
  installation: optionnel(booleen(false)),
  enfants: liste(lireNoeudModele),
});

const lirePosteModele = objet<NoeudModele>({
  type: texte(),
  code: texte(""),
  designation: texte(""),
  unite: texte(""),
  enfants: (valeur, signaler) =>
    Array.isArray(valeur) && valeur.length === 0
      ? valeur
      : liste(() => undefined)(valeur, signaler),
});

export const lireModele: Lecteur<ModeleEntreprise> = objet<ModeleEntreprise>({
  id: texte(),
  nom: texte(""),
  creeLe: texte(""),
  racines: liste(lireNoeudModele),
});

/** The company's templates. */
export const lireModeles: Lecteur<readonly ModeleEntreprise[]> = liste(lireModele);
