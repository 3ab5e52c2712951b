// The take-off's calculations over the core's typed calls: one crossing per changed item for the
// results, and the unit readers remembered per text (a grid asks them for every cell it draws).
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { CalculsMetre, UniteConnue } from "./calculs";
import type { Dimension } from "./cellules";
import { resultatsParPoste } from "./resultats";

/** The core's calls the take-off uses. */
export type NoyauMetre = Pick<
  FonctionsNoyau,
  | "quantitesPoste"
  | "unitesRecentes"
  | "lireNombre"
  | "normaliserUnite"
  | "dimensionsUnite"
  | "sectionsUnites"
  | "unites"
>;

const TEXTES_RETENUS = 500;

/** Remembers a reader's answers per text; the table starts over when it grows too large. */
function parTexte<T>(lire: (texte: string) => T): (texte: string) => T {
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

export function calculsDepuisNoyau(noyau: NoyauMetre): CalculsMetre {
  const table = noyau.unites();
  const unites = new Map<string, UniteConnue>(
    (table.ok ? table.resultat : []).map((unite) => [unite.code, unite]),
  );
  const normalisee = parTexte((texte: string) => {
    const reponse = noyau.normaliserUnite(texte);
    return reponse.ok ? reponse.resultat : { code: texte.trim(), connue: false };
  });
  const dimensions = parTexte((texte: string): readonly Dimension[] => {
    const reponse = noyau.dimensionsUnite(texte);
    return reponse.ok ? reponse.resultat : ["longueur", "largeur", "hauteur"];
  });
  return {
    resultats: resultatsParPoste({
      quantitesPoste: (poste, lignes) => {
        const reponse = noyau.quantitesPoste(poste, lignes);
        if (!reponse.ok) console.error("quantitesPoste", reponse.erreur);
        return reponse.ok ? reponse.resultat : undefined;
      },
      unitesRecentes: (unitesPostes) => {
        const reponse = noyau.unitesRecentes(unitesPostes);
        return reponse.ok ? reponse.resultat : [];
      },
    }),
    lireNombre: (texte) => {
      const reponse = noyau.lireNombre(texte);
      return reponse.ok ? (reponse.resultat ?? "") : undefined;
    },
    normaliserUnite: normalisee,
    dimensionsUnite: dimensions,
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
