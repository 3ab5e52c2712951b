// A block of costs copied from a spreadsheet: one row per line, cells separated by tabs, in the
// order of the entry line — date, label, [invoice number, lot, category,] amount. Every row is
// read before anything is kept, so a block with one unreadable row adds nothing.
import type { CodeLangue } from "../../commun/i18n/traduction";
import { normaliser } from "../../commun/texte";
import type { CategorieCout } from "../../enregistrements/couts";
import { RACINE } from "../../enregistrements/metre";
import { lireDate } from "./montant";
import { CATEGORIES_COUT, verifierCout, type ChampErrone, type SaisieCout } from "./saisieCout";

export interface ContexteCollage {
  readonly langue: CodeLangue;
  /** The take-off's top-level lots. */
  readonly lots: readonly {
    readonly id: string;
    readonly code: string;
    readonly designation: string;
  }[];
  /** What a cell names "outside any lot" by, in the language. */
  readonly horsLot: string;
  /** Each category's name in the language. */
  readonly categories: Readonly<Record<CategorieCout, string>>;
  /** The lot and category of the entry line, for rows that leave theirs empty. */
  readonly lotParDefaut: string;
  readonly categorieParDefaut: CategorieCout;
}

export interface ErreurCollage {
  /** 1-based line of the pasted text. */
  readonly ligne: number;
  readonly champ: ChampErrone | "colonnes";
  /** The cell as pasted. */
  readonly texte: string;
}

export type Collage =
  | { readonly couts: readonly SaisieCout[]; readonly erreurs?: undefined }
  | { readonly erreurs: readonly ErreurCollage[]; readonly couts?: undefined };

// spreadsheets often write "oe" for the ligature of "œuvre"
const replie = (texte: string) =>
  normaliser(texte).replace(/œ/gu, "oe").replace(/æ/gu, "ae").replace(/\s+/gu, " ").trim();

/** Whether a text holds a tab or a line break, as a block copied from a spreadsheet does. */
export function estBlocColle(texte: string): boolean {
  return /[\t\n]/u.test(texte.trim());
}

function lotNomme(cellule: string, contexte: ContexteCollage): string | undefined {
  const nom = replie(cellule);
  if (nom === "") return contexte.lotParDefaut;
  if (nom === replie(contexte.horsLot) || nom === RACINE) return RACINE;
  return contexte.lots.find(({ code, designation }) =>
    [code, designation, `${code} ${designation}`].some((texte) => replie(texte) === nom),
  )?.id;
}

function categorieNommee(cellule: string, contexte: ContexteCollage): CategorieCout | undefined {
  const nom = replie(cellule);
  if (nom === "") return contexte.categorieParDefaut;
  return CATEGORIES_COUT.find(
    (categorie) => nom === categorie || nom === replie(contexte.categories[categorie]),
  );
}

/** The cells of a row by field; undefined when the row has too few or too many cells. */
function cellulesDe(rangee: readonly string[]) {
  if (rangee.length < 3 || rangee.length > 6) return undefined;
  const [date = "", libelle = "", ...reste] = rangee;
  const montant = reste.pop() ?? "";
  const [reference = "", lot = "", categorie = ""] = reste;
  return { date, libelle, reference, lot, categorie, montant };
}

/**
 * The pasted rows as entries, or every row that does not read with its first field at fault.
 * Blank lines are skipped; a first row whose date and amount both hold no digit is a heading.
 */
export function lireCollage(texte: string, contexte: ContexteCollage): Collage {
  const couts: SaisieCout[] = [];
  const erreurs: ErreurCollage[] = [];
  const lignes = texte.replace(/\r\n?/gu, "\n").split("\n");
  const lots = contexte.lots.map(({ id }) => id);
  lignes.forEach((ligne, rang) => {
    if (ligne.trim() === "") return;
    const rangee = ligne.split("\t").map((cellule) => cellule.trim());
    const cellules = cellulesDe(rangee);
    if (!cellules) {
      erreurs.push({ ligne: rang + 1, champ: "colonnes", texte: ligne.trim() });
      return;
    }
    const entete = couts.length === 0 && erreurs.length === 0 && !/\d/u.test(cellules.date);
    if (entete && !/\d/u.test(cellules.montant)) return;
    const lotId = lotNomme(cellules.lot, contexte);
    const categorie = categorieNommee(cellules.categorie, contexte);
    const verifie = verifierCout(
      {
        date: lireDate(cellules.date, contexte.langue) ?? "",
        libelle: cellules.libelle,
        reference: cellules.reference,
        montant: cellules.montant,
        categorie: categorie ?? contexte.categorieParDefaut,
        lotId: lotId ?? "",
      },
      lots,
      contexte.langue,
    );
    if (verifie.erreurs === undefined && categorie !== undefined) {
      couts.push(verifie.cout);
      return;
    }
    const champ = verifie.erreurs?.[0] ?? "categorie";
    erreurs.push({ ligne: rang + 1, champ, texte: cellules[champ] });
  });
  return erreurs.length > 0 ? { erreurs } : { couts };
}
