// The page's background thread: the core's calls whose answer can wait (a project's figures,
// kept there in the project's session between edits, a project's claims series) and the digests
// of large texts run there,
// so that neither holds up the next keystroke. Inputs cross as texts, as the core's door takes
// them; a session's answers come back read. Where there is no worker (Node), or the worker
// failed, callers get undefined and compute on their own thread.
import { texteCanonique } from "../store/empreinte";
import type { Requete, Reponse } from "./arrierePlan.worker";
import type { ChangementFigures, EntreesProjet, FiguresProjet } from "./chiffrage";
import type { DossierSituations, MarcheSituations, SerieSituations } from "./execution";
import type { ReponseNoyau } from "./liaison";
import { EnvoisSerie } from "./serieSituations";

type Attente = { resoudre: (reponse: Reponse) => void; rejeter: (erreur: Error) => void };

let travailleur: Worker | null | undefined;
const attentes = new Map<number, Attente>();
let dernierNumero = 0;

const envoisSerie = new EnvoisSerie();

function abandonner(raison: string) {
  travailleur?.terminate();
  travailleur = null;
  envoisSerie.oublier();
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
    if ("erreur" in data) attente?.rejeter(new Error(data.erreur));
    else attente?.resoudre(data);
  };
  nouveau.onerror = (evenement) => {
    console.error("Travail en arrière-plan impossible", evenement.message);
    abandonner(evenement.message);
  };
  return (travailleur = nouveau);
}

type Demande = Requete extends infer R ? (R extends Requete ? Omit<R, "numero"> : never) : never;

function envoyer(demande: Demande, transferts: Transferable[] = []): Promise<Reponse> | undefined {
  const cible = demarrer();
  if (!cible) return undefined;
  dernierNumero += 1;
  const numero = dernierNumero;
  return new Promise((resoudre, rejeter) => {
    attentes.set(numero, { resoudre, rejeter });
    cible.postMessage({ ...demande, numero }, transferts);
  });
}

/** Whether work can go to the background thread (false under Node or once it failed). */
export function arrierePlanDisponible(): boolean {
  return demarrer() !== null;
}

/** The project's claims series with the items' results of the claim of rank `rang` only;
 * undefined without a background thread. Only the claims changed since the last call for the
 * same key cross. */
export function serieEnArrierePlan(
  cle: string,
  marche: MarcheSituations,
  dossier: DossierSituations,
  rang: number,
): Promise<ReponseNoyau<SerieSituations>> | undefined {
  if (!arrierePlanDisponible()) return undefined;
  const demande = envoisSerie.demande(cle, marche, dossier);
  return envoyer({ genre: "serie", cle, demande, rang })?.then(
    (reponse) => lireValeur(reponse) as ReponseNoyau<SerieSituations>,
  );
}

/** A reader of file bytes (`lireDocument`…) run in the background thread, its answer read;
 * undefined without the thread. The bytes are moved there: `octets` is emptied. Rejects when
 * the thread fails. */
export function lireOctetsEnArrierePlan<T>(
  fonction: string,
  octets: ArrayBuffer,
): Promise<ReponseNoyau<T>> | undefined {
  return envoyer({ genre: "octets", fonction, octets }, [octets])?.then(
    (reponse) => lireValeur(reponse) as ReponseNoyau<T>,
  );
}

/** The fingerprint of a canonical text given in pieces; undefined without a background thread.
 * Rejects when the thread fails. */
export function empreinteEnArrierePlan(morceaux: readonly string[]): Promise<string> | undefined {
  return envoyer({ genre: "empreinte", morceaux })?.then(lireTexte);
}

/** The projects' sessions in the background thread, by key; undefined without the thread. The
 * calls are answered in the order they are made. */
export interface SessionsArrierePlan {
  /** Opens the key's session on these inputs (closing the one it had): the whole figures. */
  readonly ouvrir: (
    cle: string,
    entrees: EntreesProjet,
    maintenant: string,
  ) => Promise<ReponseNoyau<FiguresProjet>> | undefined;
  /** Applies a merge patch of the inputs to the key's session: what changed. An unknown key
   * answers the error `session_inconnue`. */
  readonly changer: (
    cle: string,
    patch: unknown,
  ) => Promise<ReponseNoyau<ChangementFigures>> | undefined;
  readonly fermer: (cle: string) => void;
}

export const sessionsEnArrierePlan: SessionsArrierePlan = {
  ouvrir: (cle, entrees, maintenant) =>
    envoyer({ genre: "ouvrir", cle, texte: texteCanonique({ ...entrees, maintenant }) })?.then(
      (reponse) => lireValeur(reponse) as ReponseNoyau<FiguresProjet>,
    ),
  changer: (cle, patch) =>
    envoyer({ genre: "changer", cle, texte: JSON.stringify(patch) })?.then(
      (reponse) => lireValeur(reponse) as ReponseNoyau<ChangementFigures>,
    ),
  fermer: (cle) => {
    void envoyer({ genre: "fermer", cle })?.catch(() => undefined);
  },
};

function lireTexte(reponse: Reponse): string {
  if (!("texte" in reponse)) throw new Error("réponse sans texte du fil d'arrière-plan");
  return reponse.texte;
}

function lireValeur(reponse: Reponse): unknown {
  if (!("valeur" in reponse)) throw new Error("réponse sans valeur du fil d'arrière-plan");
  return reponse.valeur;
}

/** Runs the work in the task after the next painted frame. */
export function apresImage(travail: () => void): void {
  if (typeof requestAnimationFrame === "function")
    requestAnimationFrame(() => setTimeout(travail, 0));
  else setTimeout(travail, 0);
}

/** Runs `travail` once the page is idle (at most half a second later), so that it never holds
 * up the frame that shows an edit; at the end of the task where there is no such moment. */
export function auRepos(travail: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(travail, { timeout: 500 });
  else setTimeout(travail, 0);
}
