// The project record (`affaire`) and its statuses, with the dated status history.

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
