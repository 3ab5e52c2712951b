// The project record (`affaire`) and its statuses, with the dated status history.
import { decimalOuNull, liste, objet, parmi, texte, texteOuNull, type Lecteur } from "./lecture";
import { PARAMETRES_DEFAUT } from "./parametres";

export const STATUTS = [
  "brouillon",
  "remise",
  "gagnee",
  "perdue",
  "execution",
  "terminee",
  "abandonnee",
] as const;

export type Statut = (typeof STATUTS)[number];

export interface EntreeHistorique {
  readonly statut: Statut;
  readonly date: string;
}

export interface Affaire {
  readonly id: string;
  readonly nom: string;
  readonly client: string | null;
  readonly statut: Statut;
  readonly pays: string;
  readonly devise: string;
  /** Calendar date "YYYY-MM-DD". */
  readonly dateLimiteRemise: string | null;
  readonly totalHt: string | null;
  readonly modifieLe: string;
  readonly historique: readonly EntreeHistorique[];
}

const lireEntreeHistorique = objet<EntreeHistorique>({
  statut: parmi(STATUTS),
  date: texte(),
});

/** A project record; one without id or with a status this client does not know is dropped. */
export const lireAffaire: Lecteur<Affaire> = objet<Affaire>({
  id: texte(),
  nom: texte(""),
  client: texteOuNull,
  statut: parmi(STATUTS),
  pays: texte(""),
  devise: texte(PARAMETRES_DEFAUT.devise),
  dateLimiteRemise: texteOuNull,
  totalHt: decimalOuNull,
  modifieLe: texte(""),
  historique: liste(lireEntreeHistorique),
});
