// Every project figure the views show comes from the core's calculProjet over the project's
// stored records. Each project keeps its last result, reused while its inputs are the same
// objects, so that a list of projects does not recompute the ones that did not change.
// A large take-off takes the core more than half a second: with a background thread, each
// project lives there in a session of the core between edits. The first call opens it with the
// whole inputs; after that only what an edit changed crosses (a merge patch of the inputs,
// found by comparing references), and only what it changed comes back. The views keep the last
// result until the new one arrives, and only the latest inputs of a project are sent (one call
// at a time, so no stale version waits in line).
import type { SessionsArrierePlan } from "../valeurs/arrierePlan";
import type { EntreesProjet, FiguresProjet } from "../valeurs/chiffrage";
import { appliquerChangement, figuresDe } from "../valeurs/figures";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { differenceFusion } from "../valeurs/fusion";
import type { ReponseNoyau } from "../valeurs/liaison";

type Entrees = readonly [
  EntreesProjet["affaire"],
  EntreesProjet["metre"],
  EntreesProjet["prix"],
  EntreesProjet["ressources"],
  EntreesProjet["parametres"],
  string,
];

/** Sessions kept open at most: each holds a project in the core's memory. */
export const SESSIONS_OUVERTES = 8;

export interface CalculsDifferes {
  /** The projects' sessions in the background thread. */
  readonly sessions: SessionsArrierePlan;
  /** Runs the work once the page is idle, after the frame that shows the change. */
  readonly differer: (travail: () => void) => void;
  /** Runs the work right after the frame that shows the change: a change of a project with an
   * open session that leaves its take-off alone is small enough not to wait for an idle page. */
  readonly apresImage: (travail: () => void) => void;
  /** Tells the views that a result arrived. */
  readonly signaler: () => void;
}

interface Suivi {
  demandees: Entrees;
  resultat: FiguresProjet | undefined;
  /** The inputs the project's session holds, and its last figures: what a change applies to. */
  session?: { envoyees: object; figures: FiguresProjet | undefined };
}

function lireReponse<T>(reponse: ReponseNoyau<T>): T | undefined {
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
  // projects with an open session, least recently used first
  const ouvertes = new Set<string>();
  let occupe = false;
  let sessions = differes?.sessions;

  const calculerIci = (entrees: EntreesProjet, maintenant: string) => {
    const calcul = lireReponse(noyau.calculProjet(entrees, maintenant));
    return calcul && figuresDe(calcul);
  };

  const terminer = (suivi: Suivi, resultat: FiguresProjet | undefined) => {
    suivi.resultat = resultat;
    occupe = false;
    differes?.signaler();
    differes?.differer(lancer);
  };

  /** The project's session, opened when it has none (the least recently used one closed). */
  function ouvrir(id: string, entree: EntreesProjet & { maintenant: string }) {
    ouvertes.delete(id);
    if (ouvertes.size >= SESSIONS_OUVERTES) {
      const [ancienne] = ouvertes;
      if (ancienne !== undefined) {
        ouvertes.delete(ancienne);
        sessions?.fermer(ancienne);
        const fermee = suivis.get(ancienne);
        if (fermee) delete fermee.session;
      }
    }
    ouvertes.add(id);
    const { maintenant, ...entrees } = entree;
    return sessions?.ouvrir(id, entrees, maintenant);
  }

  /** Takes in the session's answer; `apres` gives the figures it leads to. */
  function recevoir<T>(
    id: string,
    suivi: Suivi,
    entree: EntreesProjet & { maintenant: string },
    reponse: ReponseNoyau<T>,
    apres: (resultat: T) => FiguresProjet,
  ) {
    if (!reponse.ok && reponse.erreur.code === "session_inconnue") {
      // the thread lost it: open it again with the whole inputs
      delete suivi.session;
      ouvertes.delete(id);
      occupe = false;
      const { maintenant, ...entrees } = entree;
      if (!enAttente.has(id)) enAttente.set(id, { entrees, maintenant });
      differes?.differer(lancer);
      return;
    }
    const resultat = lireReponse(reponse);
    const figures = resultat === undefined ? undefined : apres(resultat);
    // after a refusal, the session's next answer is counted from its last figures
    suivi.session = { envoyees: entree, figures: figures ?? suivi.session?.figures };
    terminer(suivi, figures);
  }

  function lancer() {
    const suivant = enAttente.entries().next();
    if (occupe || suivant.done) return;
    const [id, { entrees, maintenant }] = suivant.value;
    enAttente.delete(id);
    const suivi = suivis.get(id);
    if (!suivi) return;
    occupe = true;
    const entree = { ...entrees, maintenant };
    const echouer = (erreur: unknown) => {
      // the thread failed: this request, and the ones after it, are computed here
      console.error("calculProjet en arrière-plan", erreur);
      sessions = undefined;
      terminer(suivi, calculerIci(entrees, maintenant));
    };
    const figures = suivi.session?.figures;
    if (!figures) {
      const ouverture = ouvrir(id, entree);
      if (!ouverture) terminer(suivi, calculerIci(entrees, maintenant));
      else
        ouverture.then((reponse) => {
          recevoir(id, suivi, entree, reponse, (completes) => completes);
        }, echouer);
      return;
    }
    const patch = differenceFusion(suivi.session?.envoyees, entree);
    if (patch === undefined) {
      terminer(suivi, figures);
      return;
    }
    ouvertes.delete(id);
    ouvertes.add(id);
    const changement = sessions?.changer(id, patch);
    if (!changement) terminer(suivi, calculerIci(entrees, maintenant));
    else
      changement.then((reponse) => {
        recevoir(id, suivi, entree, reponse, (change) => appliquerChangement(figures, change));
      }, echouer);
  }

  /** The project's figures, or the last ones while newer ones are being computed; undefined
   * when the core refuses the computation or before its first answer. */
  return (entrees: EntreesProjet, maintenant: string): FiguresProjet | undefined => {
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
      const resultat = calculerIci(entrees, maintenant);
      suivis.set(id, { demandees: liste, resultat });
      return resultat;
    }
    // a session's change is sent right after the frame unless it holds the take-off, whose
    // comparison walks the whole node map and waits for an idle page
    const changementLeger =
      suivi?.session?.figures !== undefined && suivi.demandees[1] === liste[1];
    if (suivi) suivi.demandees = liste;
    else suivis.set(id, { demandees: liste, resultat: undefined });
    enAttente.delete(id);
    enAttente.set(id, { entrees, maintenant });
    if (changementLeger) differes.apresImage(lancer);
    else differes.differer(lancer);
    return suivi?.resultat;
  };
}
