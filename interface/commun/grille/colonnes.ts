// The catalogue grid's column descriptors: what each column shows, how its cells are edited and
// what a committed value does.
import type { ReactNode } from "react";
import { normaliser } from "../texte";
import type { GenreSaisie, LecteursSaisie } from "./saisie";
import type { SectionUnites } from "./options";

/** Text and number cells, the unit picker, a list, a searchable list, or display only. */
export type GenreCellule = GenreSaisie | "choix" | "recherche" | "affichage";

export interface OptionCellule {
  readonly valeur: string;
  readonly libelle: string;
  readonly detail?: string;
}

export interface ColonneCatalogue<R> {
  readonly id: string;
  readonly titre: ReactNode;
  /** Tooltip of the header. */
  readonly infobulle?: string;
  /** A grid track ("96px", "minmax(220px, 1.4fr)"). */
  readonly largeur: string;
  readonly genre: GenreCellule;
  /** Right-aligned figures; number cells are. */
  readonly numerique?: boolean;
  /** The stored text of the row's cell. */
  readonly valeur?: (ligne: R) => string;
  /** What the cell shows; the stored text when absent. */
  readonly affichage?: (ligne: R) => ReactNode;
  /** Shown in italics when the stored text is empty. */
  readonly indication?: string;
  /** The offered values of list and search cells. */
  readonly options?: (ligne: R) => readonly OptionCellule[];
  /** Whether this row's cell can be edited; every row's when absent. */
  readonly modifiable?: (ligne: R) => boolean;
  /** Stores a committed value (never the current one). */
  readonly valider?: (ligne: R, valeur: string) => void;
  /** Shown under an editor whose text does not convert. */
  readonly messageInvalide?: string;
  /** Tooltip of the row's cell. */
  readonly infobulleCellule?: (ligne: R) => string | undefined;
}

/** The readers and the unit search a catalogue grid needs from the core. */
export interface LecteursGrille extends LecteursSaisie {
  readonly sectionsUnites: (saisie: string) => readonly SectionUnites[];
}

export function estEditable<R>(colonne: ColonneCatalogue<R>, ligne: R, lectureSeule: boolean) {
  return (
    !lectureSeule &&
    colonne.genre !== "affichage" &&
    colonne.valider !== undefined &&
    (colonne.modifiable?.(ligne) ?? true)
  );
}

/** The options of a list or search cell matching the typed text, on label and detail, without
 * accents or case; every option for an empty text. */
export function optionsFiltrees(
  options: readonly OptionCellule[],
  texte: string,
): readonly OptionCellule[] {
  const cherche = normaliser(texte.trim());
  if (cherche === "") return options;
  return options.filter((option) =>
    normaliser(`${option.libelle} ${option.detail ?? ""}`).includes(cherche),
  );
}

/** The stored value of a list or search cell's committed text: an option's value (an empty one
 * included), or the value of the one option whose label is the text; null (cancel) for another
 * empty text, undefined when it names no option. */
export function valeurOption(
  options: readonly OptionCellule[],
  texte: string,
): string | null | undefined {
  const exacte = options.find((option) => option.valeur === texte);
  if (exacte) return exacte.valeur;
  if (texte.trim() === "") return null;
  const cherche = normaliser(texte.trim());
  const parLibelle = options.filter((option) => normaliser(option.libelle) === cherche);
  return parLibelle.length === 1 ? parLibelle[0]?.valeur : undefined;
}
