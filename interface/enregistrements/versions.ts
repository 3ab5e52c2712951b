// A tender version: the bill of quantities as it was handed in.
import { decimal, decimalOuNull, liste, nombre, objet, texte, type Lecteur } from "./lecture";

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

const lireLigne = objet<LigneVersion>({
  id: texte(),
  code: texte(""),
  designation: texte(""),
  unite: texte(""),
  quantite: decimalOuNull,
  pu: decimalOuNull,
  montant: decimalOuNull,
});

export const lireVersion: Lecteur<VersionOffre> = objet<VersionOffre>({
  id: texte(),
  numero: nombre(),
  date: texte(""),
  devise: texte(""),
  totalHt: decimal(""),
  lignes: liste(lireLigne),
});

/** A project's tender versions. */
export const lireVersions: Lecteur<readonly VersionOffre[]> = liste(lireVersion);
