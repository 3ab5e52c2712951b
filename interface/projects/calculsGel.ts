// The lifecycle's freeze and bill-of-quantities photograph, computed by the loaded core.
// Start-up calls `brancherCalculsGel(calculsGelDuNoyau(noyau))` once the core is loaded.
// Public surface: `calculsGelDuNoyau`.
import type { ReponseNoyau } from "../valeurs/liaison";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { CalculsGel } from "./cycle";

function resultat<T>(appel: string, reponse: ReponseNoyau<T>): T | undefined {
  if (reponse.ok) return reponse.resultat;
  console.error(`${appel} : ${reponse.erreur.message}`, reponse.erreur);
  return undefined;
}

/** A refused computation gives undefined: the submission then changes nothing. */
export function calculsGelDuNoyau(
  noyau: Pick<FonctionsNoyau, "figer" | "photographieDqe">,
): CalculsGel {
  return {
    figer: (entree, maintenant) => resultat("figer", noyau.figer(entree, maintenant)),
    photographieDqe: (entree) =>
      resultat("photographieDqe", noyau.photographieDqe(entree)) ?? undefined,
  };
}
