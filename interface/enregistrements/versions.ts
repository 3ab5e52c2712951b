// A tender version: the bill of quantities as it was handed in.

export interface LigneVersion {
  readonly id: string;
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly quantite: string | null;
  readonly pu: string | null;
  readonly montant: string | null;
}

export interface VersionOffre {
  readonly id: string;
  readonly numero: number;
  readonly date: string;
  readonly devise: string;
  readonly totalHt: string;
  readonly lignes: readonly LigneVersion[];
}
