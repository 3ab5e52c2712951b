// Every project figure the views show comes from the core's calculProjet over the project's
// stored records. Each project keeps its last result, reused while its inputs are the same
// objects, so that a list of projects does not recompute the ones that did not change.
// A large take-off takes the core more than half a second: with a background thread the call
// runs there, the views keep the last result until the new one arrives, and only the latest
// inputs of a project are sent (one call at a time, so no stale version waits in line).
// Public surface: `creerCalculsAffaires`, `CalculsDifferes`.
import type { FonctionsArrierePlan } from "../valeurs/arrierePlan";
import type { EntreesProjet, CalculProjet } from "../valeurs/chiffrage";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ReponseNoyau } from "../valeurs/liaison";

type Entrees = readonly [
  EntreesProjet["affaire"],
  EntreesProjet["metre"],
  EntreesProjet["prix"],
  EntreesProjet["ressources"],
  EntreesProjet["parametres"],
  string,
];

export interface CalculsDifferes {
  /** calculProjet in the background thread; undefined when it cannot be sent. */
  readonly envoyer: FonctionsArrierePlan["calculProjet"];
  /** Runs the work once the page is idle, after the frame that shows the change. */
  readonly differer: (travail: () => void) => void;
  /** Tells the views that a result arrived. */
  readonly signaler: () => void;
}

interface Suivi {
  demandees: Entrees;
  resultat: CalculProjet | undefined;
}

function lireReponse(reponse: ReponseNoyau<CalculProjet>): CalculProjet | undefined {
  if (reponse.ok) return reponse.resultat;
  console.error(`calculProjet : ${reponse.erreur.message}`, reponse.erreur);
  return undefined;
}

/** Without `differes`, the figures are computed at once, on the caller's thread. */
export function creerCalculsAffaires(
  noyau: Pick<FonctionsNoyau, "calculProjet">,
  differes?: CalculsDifferes,
) {
  const suivis = new Map<string, Suivi>();
  const enAttente = new Map<string, { entrees: EntreesProjet; maintenant: string }>();
  let occupe = false;
  let envoyer = differes?.envoyer;

  const terminer = (suivi: Suivi, resultat: CalculProjet | undefined) => {
    suivi.resultat = resultat;
    occupe = false;
    differes?.signaler();
    differes?.differer(lancer);
  };

  function lancer() {
    const suivant = enAttente.entries().next();
    if (occupe || suivant.done) return;
    const [id, { entrees, maintenant }] = suivant.value;
    enAttente.delete(id);
    const suivi = suivis.get(id);
    if (!suivi) return;
    occupe = true;
    const envoi = envoyer?.(entrees, maintenant);
    if (!envoi) {
      terminer(suivi, lireReponse(noyau.calculProjet(entrees, maintenant)));
      return;
    }
    envoi.then(
      (reponse) => {
        terminer(suivi, lireReponse(reponse));
      },
      (erreur: unknown) => {
        // the thread failed: this request, and the ones after it, are computed here
        console.error("calculProjet en arrière-plan", erreur);
        envoyer = undefined;
        terminer(suivi, lireReponse(noyau.calculProjet(entrees, maintenant)));
      },
    );
  }

  /** The project's figures, or the last ones while newer ones are being computed; undefined
   * when the core refuses the computation or before its first answer. */
  return (entrees: EntreesProjet, maintenant: string): CalculProjet | undefined => {
    const liste: Entrees = [
      entrees.affaire,
      entrees.metre,
      entrees.prix,
      entrees.ressources,
      entrees.parametres,
      maintenant,
    ];
    const id = entrees.affaire.id;
    const suivi = suivis.get(id);
    if (suivi?.demandees.every((valeur, i) => valeur === liste[i])) return suivi.resultat;
    if (!differes) {
      const resultat = lireReponse(noyau.calculProjet(entrees, maintenant));
      suivis.set(id, { demandees: liste, resultat });
      return resultat;
    }
    if (suivi) suivi.demandees = liste;
    else suivis.set(id, { demandees: liste, resultat: undefined });
    enAttente.delete(id);
    enAttente.set(id, { entrees, maintenant });
    differes.differer(lancer);
    return suivi?.resultat;
  };
}
