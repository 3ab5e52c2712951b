// Shapes of the core's office-document reading and import wizards as they cross the boundary.

/** A cell of a read document: its text (never empty but for a formula without result). */
export interface CelluleLue {
  v: string;
  /** The formula, without "=", shared formulas written for this cell. */
  f?: string;
  gras?: true;
  fond?: true;
  retrait?: number;
}

export interface LigneLue {
  /** 1-based row number in the sheet; rows without a cell are not listed. */
  n: number;
  /** From column A; null for an empty cell. */
  cellules: (CelluleLue | null)[];
}

export interface FeuilleLue {
  nom: string;
  masquee: boolean;
  nbColonnes: number;
  /** Rows holding a value beyond the 20,000th, columns beyond the 60th: counted, not read. */
  lignesNonLues: number;
  colonnesNonLues: number;
  lignes: LigneLue[];
}

export type FormatDocument = "pdf" | "xls" | "xlsx" | "docx" | "inconnu";

export interface DocumentLu {
  format: Exclude<FormatDocument, "xls" | "inconnu">;
  feuilles: FeuilleLue[];
}

/** Codes of files the readers refuse; the import says it cannot read the file. */
export type ErreurLecture =
  | "archive_illisible"
  | "archive_trop_grande"
  | "archive_trop_d_entrees"
  | "archive_taux_compression"
  | "chemin_hors_archive"
  | "xml_illisible"
  | "xml_doctype"
  | "xml_trop_profond"
  | "format_xls"
  | "format_inconnu";

/** A header row (0-based, -1 for none) and each recognised field's 0-based column. */
export interface Correspondance<Champ extends string> {
  ligne: number;
  colonnes: Partial<Record<Champ, number>>;
}

export type ChampMetre = "code" | "designation" | "unite" | "quantite";
export type ChampTarif = "code" | "designation" | "unite" | "prix";

export interface LigneImport {
  /** 0-based row index in the sheet. */
  source: number;
  code: string;
  designation: string;
  unite: string;
  type: "lot" | "poste" | "ignore";
  quantite: string | null;
  alerte?: "quantite_illisible" | "sans_unite";
}

export interface LigneTarif {
  source: number;
  code: string;
  designation: string;
  unite: string;
  prix: string;
}

export interface RessourceTarif {
  id: string;
  code: string;
  designation: string;
  unite: string;
}

export interface LigneTarifAnalysee extends LigneTarif {
  ressourceId: string | null;
  par: "code" | "identique" | "designation" | null;
  statut: "nouvelle" | "sans_prix" | "hausse" | "baisse" | "inchange";
  ancien: string | null;
  /** Percentage change rounded to 1 decimal. */
  ecart: string | null;
  alerte: boolean;
  /** Ticked at first. */
  coche: boolean;
}
