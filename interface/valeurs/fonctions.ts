// The core's calls with their TypeScript types.
import type { Noyau, ReponseNoyau } from "./liaison";
import type * as N from "./nombres";

export interface FonctionsNoyau {
  /** Column letters of a 0-based index ("A", …, "Z", "AA"…). */
  lettreColonne(index: number): ReponseNoyau<string>;
  /** 0-based index of column letters, or null when they are not letters. */
  indexColonne(lettres: string): ReponseNoyau<number | null>;

  // Exact numbers and units. Errors: `calcul` with the French message for a text that does not
  // read as a number, a division by zero or a number too large.
  /** Canonical text of a decimal text. */
  versDecimal(texte: string): ReponseNoyau<string>;
  /** Rounded half-up to `decimales` places (a non-negative integer). */
  arrondirDecimales(valeur: string, decimales: number): ReponseNoyau<string>;
  /** A typed number ("1,5" reads 1.5); null for a blank or absent text. */
  lireNombre(texte: string | null): ReponseNoyau<string | null>;
  /** A percentage text as a fraction ("18" gives "0.18"); null for a blank text. */
  pourcentVersFraction(texte: string | null): ReponseNoyau<string | null>;
  /** An imported cell's text classified; never an error. */
  lireValeur(texte: string | null): ReponseNoyau<N.ValeurLue>;
  /** A workbook's binary number at 15 significant digits; "" when not finite. */
  nombreEnTexte(valeur: number): ReponseNoyau<string>;
  /** The fifteen units in table order. */
  unites(): ReponseNoyau<N.Unite[]>;
  trouverUnite(texte: string): ReponseNoyau<N.Unite | null>;
  normaliserUnite(texte: string | null): ReponseNoyau<N.UniteNormalisee>;
  dimensionsUnite(texte: string): ReponseNoyau<N.Dimension[]>;
  /** Codes of the units matching typed text, best first. */
  chercherUnites(saisie: string, recentes: readonly string[]): ReponseNoyau<string[]>;
  sectionsUnites(saisie: string, recentes: readonly string[]): ReponseNoyau<N.SectionUnites[]>;
  decimalesDevise(code: string): ReponseNoyau<number>;
  /** Text for comparisons ignoring case and accents, as the core compares it. */
  replierTexte(texte: string): ReponseNoyau<string>;
}

export function fonctionsNoyau(noyau: Noyau): FonctionsNoyau {
  return {
    lettreColonne: (index) => noyau.appeler("lettreColonne", { index }),
    indexColonne: (lettres) => noyau.appeler("indexColonne", { lettres }),
    versDecimal: (texte) => noyau.appeler("versDecimal", { texte }),
    arrondirDecimales: (valeur, decimales) =>
      noyau.appeler("arrondirDecimales", { valeur, decimales }),
    lireNombre: (texte) => noyau.appeler("lireNombre", { texte }),
    pourcentVersFraction: (texte) => noyau.appeler("pourcentVersFraction", { texte }),
    lireValeur: (texte) => noyau.appeler("lireValeur", { texte }),
    nombreEnTexte: (valeur) => noyau.appeler("nombreEnTexte", { valeur }),
    unites: () => noyau.appeler("unites", {}),
    trouverUnite: (texte) => noyau.appeler("trouverUnite", { texte }),
    normaliserUnite: (texte) => noyau.appeler("normaliserUnite", { texte }),
    dimensionsUnite: (texte) => noyau.appeler("dimensionsUnite", { texte }),
    chercherUnites: (saisie, recentes) => noyau.appeler("chercherUnites", { saisie, recentes }),
    sectionsUnites: (saisie, recentes) => noyau.appeler("sectionsUnites", { saisie, recentes }),
    decimalesDevise: (code) => noyau.appeler("decimalesDevise", { code }),
    replierTexte: (texte) => noyau.appeler("replierTexte", { texte }),
  };
}
