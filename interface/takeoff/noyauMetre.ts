// The take-off's calculations over the core's typed calls: one crossing per tree version for the
// results, and the unit readers remembered per text (a grid asks them for every cell it draws).
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { CalculMetre } from "../valeurs/metre";
import type { ArbreMetre } from "./arbre";
import type { CalculsMetre, CodeVerification, ResultatsMetre, UniteConnue } from "./calculs";
import type { Dimension } from "./cellules";

/** The core's calls the take-off uses. */
export type NoyauMetre = Pick<
  FonctionsNoyau,
  "calculMetre" | "lireNombre" | "normaliserUnite" | "dimensionsUnite" | "sectionsUnites" | "unites"
>;

const SANS_RESULTAT: ResultatsMetre = {
  lignes: {},
  postes: {},
  verifications: new Map(),
  unitesRecentes: [],
};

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
  const parArbre = new WeakMap<ArbreMetre, ResultatsMetre>();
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
    resultats: (arbre) => {
      const connu = parArbre.get(arbre);
      if (connu) return connu;
      const reponse = noyau.calculMetre(arbre);
      if (!reponse.ok) console.error("calculMetre", reponse.erreur);
      const resultats = reponse.ok ? enResultats(reponse.resultat) : SANS_RESULTAT;
      parArbre.set(arbre, resultats);
      return resultats;
    },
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

function enResultats(calcul: CalculMetre): ResultatsMetre {
  const verifications = new Map<string, CodeVerification[]>();
  for (const { code, posteId } of calcul.pointsAVerifier) {
    verifications.set(posteId, [...(verifications.get(posteId) ?? []), code]);
  }
  return {
    lignes: calcul.lignes,
    postes: calcul.postes,
    verifications,
    unitesRecentes: calcul.unitesRecentes,
  };
}
