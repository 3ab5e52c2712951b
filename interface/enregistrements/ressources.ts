// The resources state: the company's catalogue, assemblies, price libraries, the projects' library
// assignments and their own prices.
import type { Carte } from "./carte";

export type Nature = "materiau" | "main_oeuvre" | "materiel" | "sous_traitance";

export interface Ressource {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly nature: Nature;
  readonly famille?: string;
}

export interface PrixPasse {
  readonly valeur: string;
  readonly date: string;
  readonly source?: SourcePrix;
}

export type SourcePrix = "saisie" | "tarif" | "reference";

export interface PrixBibliotheque {
  readonly valeur: string;
  readonly majLe: string;
  readonly source?: SourcePrix;
  readonly historique?: readonly PrixPasse[];
}

export type OrigineBibliotheque =
  | { readonly type: "entreprise" }
  | { readonly type: "importee"; readonly fichier: string; readonly le: string }
  | { readonly type: "korvane"; readonly mode: "suivie" | "copie"; readonly periode: string };

export interface Bibliotheque {
  readonly id: string;
  readonly nom: string;
  readonly zone: string;
  readonly devise: string;
  readonly periode: string;
  readonly prix: Carte<PrixBibliotheque>;
  readonly origine?: OrigineBibliotheque;
}

export interface LigneComposition {
  readonly id: string;
  readonly ressourceId: string | null;
  readonly quantite: string;
  readonly perte: string;
  readonly origine?: "ia";
  readonly equipe?: boolean;
}

export interface MembreEquipe {
  readonly id: string;
  readonly ressourceId: string;
  readonly nombre: string;
}

export interface Ouvrage {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly lignes: readonly LigneComposition[];
  readonly equipe?: readonly MembreEquipe[];
  readonly rendement?: string;
}

export interface EtatRessources {
  readonly ressources: Carte<Ressource>;
  readonly ordreRessources: readonly string[];
  readonly bibliotheques: Carte<Bibliotheque>;
  readonly ordreBibliotheques: readonly string[];
  readonly ouvrages: Carte<Ouvrage>;
  readonly ordreOuvrages: readonly string[];
  readonly bibliothequeActive: string | null;
  readonly affectations: Carte<string | null>;
  readonly surcharges: Carte<Carte<string>>;
}
