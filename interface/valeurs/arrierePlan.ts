// The page's background thread: the core's calls whose answer can wait (a project's figures)
// and the digests of large texts run there, so that neither holds up the next keystroke. The
// messages are texts, as the core's door takes and gives them. Where there is no worker (Node),
// or the worker failed, callers get undefined and compute on their own thread.
import { texteCanonique } from "../store/empreinte";
import type { Requete, Reponse } from "./arrierePlan.worker";
import type { CalculProjet, EntreesProjet } from "./chiffrage";
import type { NomFonction, ResultatDe } from "./fonctions";
import type { ReponseNoyau } from "./liaison";

type Attente = { resoudre: (texte: string) => void; rejeter: (erreur: Error) => void };

let travailleur: Worker | null | undefined;
const attentes = new Map<number, Attente>();
let dernierNumero = 0;

function abandonner(raison: string) {
  travailleur?.terminate();
  travailleur = null;
  for (const attente of attentes.values()) attente.rejeter(new Error(raison));
  attentes.clear();
}

function demarrer(): Worker | null {
  if (travailleur !== undefined) return travailleur;
  if (typeof Worker === "undefined") return (travailleur = null);
  const nouveau = new Worker(new URL("./arrierePlan.worker.ts", import.meta.url), {
    type: "module",
  });
  nouveau.onmessage = ({ data }: MessageEvent<Reponse>) => {
    const attente = attentes.get(data.numero);
    attentes.delete(data.numero);
    if ("texte" in data) attente?.resoudre(data.texte);
    else attente?.rejeter(new Error(data.erreur));
  };
  nouveau.onerror = (evenement) => {
    console.error("Travail en arrière-plan impossible", evenement.message);
    abandonner(evenement.message);
  };
  return (travailleur = nouveau);
}

function envoyer(requete: (numero: number) => Requete): Promise<string> | undefined {
  const cible = demarrer();
  if (!cible) return undefined;
  dernierNumero += 1;
  const numero = dernierNumero;
  return new Promise((resoudre, rejeter) => {
    attentes.set(numero, { resoudre, rejeter });
    cible.postMessage(requete(numero));
  });
}

/** Whether work can go to the background thread (false under Node or once it failed). */
export function arrierePlanDisponible(): boolean {
  return demarrer() !== null;
}

/** The core's answer to a call; undefined without a background thread. Rejects only when the
 * thread itself fails (the core's own refusals come back as `{ok: false}`). The input crosses as
 * its canonical text, which reuses the texts a large take-off's fingerprint already wrote. */
function appelerEnArrierePlan<N extends NomFonction>(
  fonction: N,
  entree: unknown,
): Promise<ReponseNoyau<ResultatDe<N>>> | undefined {
  const texte = texteCanonique(entree);
  return envoyer((numero) => ({ numero, genre: "appel", fonction, texte }))?.then(
    (reponse) => JSON.parse(reponse) as ReponseNoyau<ResultatDe<N>>,
  );
}

/** The core's calls that can run in the background thread, typed as the facade's. */
export interface FonctionsArrierePlan {
  readonly calculProjet: (
    entrees: EntreesProjet,
    maintenant: string,
  ) => Promise<ReponseNoyau<CalculProjet>> | undefined;
}

export const noyauEnArrierePlan: FonctionsArrierePlan = {
  calculProjet: (entrees, maintenant) =>
    appelerEnArrierePlan("calculProjet", { ...entrees, maintenant }),
};

/** The fingerprint of a canonical text; undefined without a background thread. Rejects when
 * the thread fails. */
export function empreinteEnArrierePlan(texte: string): Promise<string> | undefined {
  return envoyer((numero) => ({ numero, genre: "empreinte", texte }));
}

/** Runs `travail` once the page is idle (at most half a second later), so that it never holds
 * up the frame that shows an edit; at the end of the task where there is no such moment. */
export function auRepos(travail: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(travail, { timeout: 500 });
  else setTimeout(travail, 0);
}
