// The grids' readers over the core: typed numbers, unit normalisation and the unit search,
// each remembered per text (a grid asks them for every cell it draws).
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import type { Unite } from "../../valeurs/nombres";
import type { LecteursGrille } from "./colonnes";
import type { SectionUnites } from "./options";

const TEXTES_RETENUS = 500;

/** Remembers a reader's answers per text; the table starts over when it grows too large. */
export function parTexte<T>(lire: (texte: string) => T): (texte: string) => T {
  let connus = new Map<string, T>();
  return (texte) => {
    const connu = connus.get(texte);
    if (connu !== undefined) return connu;
    const valeur = lire(texte);
    if (connus.size >= TEXTES_RETENUS) connus = new Map();
    connus.set(texte, valeur);
    return valeur;
  };
}

export type NoyauLecteurs = Pick<
  FonctionsNoyau,
  "lireNombre" | "normaliserUnite" | "sectionsUnites" | "unites"
>;

export interface LecteursUnites extends Omit<LecteursGrille, "sectionsUnites"> {
  /** The unit search, with the units used nearby listed first. */
  readonly sectionsUnites: (
    saisie: string,
    recentes: readonly string[],
  ) => readonly SectionUnites[];
}

export function lecteursDepuisNoyau(noyau: NoyauLecteurs): LecteursUnites {
  const table = noyau.unites();
  const unites = new Map<string, Unite>(
    (table.ok ? table.resultat : []).map((unite) => [unite.code, unite]),
  );
  return {
    lireNombre: (texte) => {
      const reponse = noyau.lireNombre(texte);
      return reponse.ok ? (reponse.resultat ?? "") : undefined;
    },
    normaliserUnite: parTexte((texte: string) => {
      const reponse = noyau.normaliserUnite(texte);
      return reponse.ok ? reponse.resultat : { code: texte.trim(), connue: false };
    }),
    sectionsUnites: (saisie, recentes) => {
      const reponse = noyau.sectionsUnites(saisie, recentes);
      if (!reponse.ok) return [];
      return reponse.resultat.map((section) => ({
        titre: section.titre ?? null,
        unites: section.unites.flatMap((code) => unites.get(code) ?? []),
      }));
    },
  };
}

const parNoyau = new WeakMap<NoyauLecteurs, LecteursGrille>();

/** Readers of typed numbers and units; the unit search without recent units. One set per
 * core. */
export function lecteursGrille(noyau: NoyauLecteurs): LecteursGrille {
  let lecteurs = parNoyau.get(noyau);
  if (!lecteurs) {
    const { sectionsUnites, ...autres } = lecteursDepuisNoyau(noyau);
    lecteurs = { ...autres, sectionsUnites: (saisie) => sectionsUnites(saisie, []) };
    parNoyau.set(noyau, lecteurs);
  }
  return lecteurs;
}
