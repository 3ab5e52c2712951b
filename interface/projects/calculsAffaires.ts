// Every project figure the views show comes from the core's calculProjet over the project's
// stored records. Each project keeps its last result, reused while its inputs are the same
// objects, so that a list of projects does not recompute the ones that did not change.
// Public surface: `creerCalculsAffaires`.
import type { EntreesProjet, CalculProjet } from "../valeurs/chiffrage";
import type { FonctionsNoyau } from "../valeurs/fonctions";

type Entrees = readonly [
  EntreesProjet["affaire"],
  EntreesProjet["metre"],
  EntreesProjet["prix"],
  EntreesProjet["ressources"],
  EntreesProjet["parametres"],
  string,
];

export function creerCalculsAffaires(noyau: Pick<FonctionsNoyau, "calculProjet">) {
  const derniers = new Map<string, { entrees: Entrees; resultat: CalculProjet | undefined }>();
  /** The project's figures; undefined when the core refuses the computation. */
  return (entrees: EntreesProjet, maintenant: string): CalculProjet | undefined => {
    const liste: Entrees = [
      entrees.affaire,
      entrees.metre,
      entrees.prix,
      entrees.ressources,
      entrees.parametres,
      maintenant,
    ];
    const dernier = derniers.get(entrees.affaire.id);
    if (dernier?.entrees.every((valeur, i) => valeur === liste[i])) return dernier.resultat;
    const reponse = noyau.calculProjet(entrees, maintenant);
    if (!reponse.ok) console.error(`calculProjet : ${reponse.erreur.message}`, reponse.erreur);
    const resultat = reponse.ok ? reponse.resultat : undefined;
    derniers.set(entrees.affaire.id, { entrees: liste, resultat });
    return resultat;
  };
}
