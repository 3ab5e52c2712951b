// The lifecycle's freeze and bill-of-quantities photograph, computed by the loaded core.
// Start-up calls `brancherCalculsGel(calculsGelDuNoyau(noyau))` once the core is loaded.
import type { ReponseNoyau } from "../valeurs/liaison";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { CalculsGel } from "./cycle";

function signaler<T>(appel: string, reponse: ReponseNoyau<T>): ReponseNoyau<T> {
  if (!reponse.ok) console.error(`${appel} : ${reponse.erreur.message}`, reponse.erreur);
  return reponse;
}

/** A refused freeze comes back as the core's refusal: the submission then changes nothing and
 * says why; a refused photograph gives no version. Refusals are written on the console. */
export function calculsGelDuNoyau(
  noyau: Pick<FonctionsNoyau, "figer" | "photographieDqe">,
): CalculsGel {
  return {
    figer: (entree, maintenant) => signaler("figer", noyau.figer(entree, maintenant)),
    photographieDqe: (entree) => {
      const reponse = signaler("photographieDqe", noyau.photographieDqe(entree));
      return reponse.ok ? (reponse.resultat ?? undefined) : undefined;
    },
  };
}
