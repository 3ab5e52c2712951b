// The resources state: the company's catalogue, assemblies, price libraries, the projects' library
// assignments and their own prices.
import type { Carte } from "./carte";
import {
  booleen,
  carte,
  decimal,
  idsConnus,
  liste,
  objet,
  optionnel,
  parmi,
  texte,
  texteOuNull,
  type Lecteur,
} from "./lecture";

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

export const lireLigneComposition = objet<LigneComposition>({
  id: texte(),
  ressourceId: texteOuNull,
  quantite: decimal(""),
  perte: decimal(""),
  origine: optionnel(parmi(["ia"])),
  equipe: optionnel(booleen(false)),
});

const NATURES: readonly Nature[] = ["materiau", "main_oeuvre", "materiel", "sous_traitance"];
const SOURCES: readonly SourcePrix[] = ["saisie", "tarif", "reference"];

const lireRessource = objet<Ressource>({
  id: texte(),
  code: texte(""),
  designation: texte(""),
  unite: texte(""),
  nature: parmi(NATURES),
  famille: optionnel(texte()),
});

const lirePrixBibliotheque = objet<PrixBibliotheque>({
  valeur: decimal(""),
  majLe: texte(""),
  source: optionnel(parmi(SOURCES)),
  historique: optionnel(
    liste(
      objet<PrixPasse>({ valeur: decimal(""), date: texte(""), source: optionnel(parmi(SOURCES)) }),
    ),
  ),
});

const lireBibliotheque = objet<Bibliotheque>({
  id: texte(),
  nom: texte(""),
  zone: texte(""),
  devise: texte("XOF"),
  periode: texte(""),
  prix: carte(lirePrixBibliotheque),
  origine: optionnel(
    objet({ type: parmi<OrigineBibliotheque["type"]>(["entreprise", "importee", "korvane"]) }),
  ),
});

const lireOuvrage = objet<Ouvrage>({
  id: texte(),
  code: texte(""),
  designation: texte(""),
  unite: texte(""),
  lignes: liste(lireLigneComposition),
  equipe: optionnel(
    liste(objet<MembreEquipe>({ id: texte(), ressourceId: texte(), nombre: decimal("1") })),
  ),
  rendement: optionnel(decimal("")),
});

const lireChamps = objet<EtatRessources>({
  ressources: carte(lireRessource),
  ordreRessources: liste(texte()),
  bibliotheques: carte(lireBibliotheque),
  ordreBibliotheques: liste(texte()),
  ouvrages: carte(lireOuvrage),
  ordreOuvrages: liste(texte()),
  bibliothequeActive: texteOuNull,
  affectations: carte(texteOuNull),
  surcharges: carte(carte(decimal(""))),
});

/** The resources state; the orders keep only ids their maps hold, and an active library that
 * is not one reads null. */
export const lireEtatRessources: Lecteur<EtatRessources> = (valeur, signaler) => {
  const lu = lireChamps(valeur, signaler);
  if (lu === undefined) return undefined;
  const ordre = (
    champ: "ordreRessources" | "ordreBibliotheques" | "ordreOuvrages",
    ids: Carte<unknown>,
  ) =>
    idsConnus(lu[champ], ids, (p) => {
      signaler(`${champ} : ${p}`);
    });
  const ordreRessources = ordre("ordreRessources", lu.ressources);
  const ordreBibliotheques = ordre("ordreBibliotheques", lu.bibliotheques);
  const ordreOuvrages = ordre("ordreOuvrages", lu.ouvrages);
  let { bibliothequeActive } = lu;
  if (bibliothequeActive !== null && !Object.hasOwn(lu.bibliotheques, bibliothequeActive)) {
    signaler(
      `bibliothequeActive : ${JSON.stringify(bibliothequeActive)} inconnue, remplacée par null`,
    );
    bibliothequeActive = null;
  }
  if (
    ordreRessources === lu.ordreRessources &&
    ordreBibliotheques === lu.ordreBibliotheques &&
    ordreOuvrages === lu.ordreOuvrages &&
    bibliothequeActive === lu.bibliothequeActive
  ) {
    return lu;
  }
  return { ...lu, ordreRessources, ordreBibliotheques, ordreOuvrages, bibliothequeActive };
};
