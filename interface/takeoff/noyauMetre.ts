// The take-off's calculations over the core's typed calls: one crossing per changed item for the
// results, and the grids' readers with the unit dimensions remembered per text.
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { lecteursDepuisNoyau, parTexte } from "../commun/grille/lecteurs";
import type { CalculsMetre } from "./calculs";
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

export function calculsDepuisNoyau(noyau: NoyauMetre): CalculsMetre {
  const lecteurs = lecteursDepuisNoyau(noyau);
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
    ...lecteurs,
    dimensionsUnite: dimensions,
  };
}
