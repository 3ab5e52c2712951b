// The pricing record of a project: item sources and direct costs, K percentages, profit per lot,
// site means, and the freeze snapshot taken when the tender is submitted.
import type { Carte } from "./carte";
import {
  ABSENT,
  carte,
  decimal,
  decimalOuNull,
  liste,
  objet,
  optionnel,
  parmi,
  texte,
  texteOuNull,
  type Lecteur,
} from "./lecture";
import { lireLigneComposition, type LigneComposition } from "./ressources";

/** Percent texts of K; an empty text reads as 0. */
export interface PourcentsK {
  readonly fraisChantier: string;
  readonly fraisGeneraux: string;
  readonly fraisAdministratifs: string;
  readonly aleas: string;
  readonly benefice: string;
}

export interface Arrondi {
  readonly pas: string;
  readonly sens: "proche" | "superieur";
}

export interface DetailK {
  readonly pourcents: PourcentsK;
  readonly origineBenefice: "poste" | "lot" | "projet" | "entreprise";
  readonly lotSource?: string;
}

export interface OriginePrixPoste {
  readonly fichier: string;
  readonly le: string;
  readonly prix: string;
  readonly type: "vente" | "debourse";
}

export interface PrixPoste {
  readonly source: "ouvrage" | "direct" | "sous_traitance";
  readonly ouvrageId: string | null;
  readonly composition: readonly LigneComposition[] | null;
  readonly empreinteOrigine: string | null;
  readonly debourse: string;
  readonly benefice: string;
  readonly origine?: OriginePrixPoste;
}

export interface MoyenChantier {
  readonly id: string;
  readonly categorie: "encadrement" | "installation" | "gardiennage" | "materiel" | "autre";
  readonly designation: string;
  readonly mode: "forfait" | "mois" | "jour";
  readonly montant: string;
  readonly duree: string;
  readonly nombre: string;
}

export interface PosteGele {
  readonly debourse: string | null;
  readonly lignesEnErreur: number;
  readonly k: DetailK;
}

/** Freeze snapshot, present while the project's prices are frozen. */
export interface GelPrix {
  readonly date: string;
  readonly arrondi: Arrondi;
  readonly tva: string;
  readonly kProjet: PourcentsK;
  readonly postes: Carte<PosteGele>;
  readonly bibliotheque?: {
    readonly nom: string;
    readonly periode: string;
    readonly zone: string;
    readonly type: "entreprise" | "importee" | "korvane";
  };
}

export interface PrixProjet {
  readonly k: Partial<PourcentsK>;
  readonly kParNature: Carte<unknown>;
  readonly beneficeLots: Carte<string>;
  readonly postes: Carte<PrixPoste>;
  readonly moyens?: readonly MoyenChantier[];
  readonly majorationMateriaux?: string;
  readonly tva?: string;
  readonly gel?: GelPrix;
}

/** The pricing of an item without entry: it waits for an assembly. */
export const PRIX_POSTE_DEFAUT: PrixPoste = {
  source: "ouvrage",
  ouvrageId: null,
  composition: null,
  empreinteOrigine: null,
  debourse: "",
  benefice: "",
};

export const PRIX_PROJET_VIDE: PrixProjet = { k: {}, kParNature: {}, beneficeLots: {}, postes: {} };

const lirePourcents = carte(decimal(""));

const lirePrixPoste = objet<PrixPoste>({
  source: parmi<PrixPoste["source"]>(["ouvrage", "direct", "sous_traitance"], "direct"),
  ouvrageId: texteOuNull,
  composition: (valeur, signaler) =>
    valeur === null ? null : liste(lireLigneComposition)(valeur, signaler),
  empreinteOrigine: texteOuNull,
  debourse: decimal(""),
  benefice: decimal(""),
  origine: optionnel(objet({ fichier: texte(""), le: texte(""), prix: decimal("") })),
});

const lireMoyen = objet<MoyenChantier>({
  id: texte(),
  categorie: parmi<MoyenChantier["categorie"]>(
    ["encadrement", "installation", "gardiennage", "materiel", "autre"],
    "autre",
  ),
  designation: texte(""),
  mode: parmi<MoyenChantier["mode"]>(["forfait", "mois", "jour"], "forfait"),
  montant: decimal(""),
  duree: decimal(""),
  nombre: decimal("1"),
});

const lireGel = objet<GelPrix>({
  date: texte(),
  tva: decimal(""),
  kProjet: lirePourcents,
  postes: carte(objet({ debourse: decimalOuNull })),
});

/** A project's pricing record; the fields of a new record that it lacks are added. A record
 * whose freeze snapshot cannot be read is dropped, so that no frozen price reads as unfrozen. */
export const lirePrixProjet: Lecteur<PrixProjet> = objet<PrixProjet>(
  {
    k: lirePourcents,
    kParNature: carte((valeur: unknown) => valeur),
    beneficeLots: carte(decimal("")),
    postes: carte(lirePrixPoste),
    moyens: optionnel(liste(lireMoyen)),
    majorationMateriaux: optionnel(decimal("")),
    tva: optionnel(decimal("")),
    gel: (valeur, signaler) => (valeur === undefined ? ABSENT : lireGel(valeur, signaler)),
  },
  () => PRIX_PROJET_VIDE,
);
