// The pricing record of a project: item sources and direct costs, K percentages, profit per lot,
// site means, and the freeze snapshot taken when the tender is submitted.
import type { Carte } from "./carte";
import type { LigneComposition } from "./ressources";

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

export const PRIX_PROJET_VIDE: PrixProjet = { k: {}, kParNature: {}, beneficeLots: {}, postes: {} };
