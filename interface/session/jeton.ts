// The session token. In the desktop host it lives in the platform's secret store: the first need
// reads it once (every caller waits for that same read) and the cache answers from then on; saving
// updates the cache at once and writes or erases the stored item, ignoring a failure. In a
// browser no token is held: the service's cookie carries the session.
import { pontHote, type PontHote } from "./hote";

export interface CacheJeton {
  /** Loads the cache once per run; later calls wait for the same read. Never rejects. */
  readonly charger: () => Promise<void>;
  /** The cached token, or null. */
  readonly courant: () => string | null;
  /** Keeps a token (null erases it); settles once the host has answered. Never rejects. */
  readonly enregistrer: (jeton: string | null) => Promise<void>;
}

const sansHote: CacheJeton = {
  charger: () => Promise.resolve(),
  courant: () => null,
  enregistrer: () => Promise.resolve(),
};

export function creerCacheJeton(pont: PontHote | null): CacheJeton {
  if (pont === null) return sansHote;
  let jeton: string | null = null;
  let lecture: Promise<void> | null = null;
  let enregistre = false;
  return {
    charger() {
      lecture ??= pont.appeler("jeton_lire").then(
        (valeur) => {
          // A token saved meanwhile is newer than what the read found.
          if (!enregistre) jeton = typeof valeur === "string" ? valeur : null;
        },
        () => undefined,
      );
      return lecture;
    },
    courant: () => jeton,
    async enregistrer(nouveau) {
      jeton = nouveau;
      enregistre = true;
      lecture = Promise.resolve();
      const ecriture =
        nouveau === null
          ? pont.appeler("jeton_effacer")
          : pont.appeler("jeton_ecrire", { jeton: nouveau });
      await ecriture.catch(() => undefined);
    },
  };
}

/** The application's token cache. */
export const jetonSession = creerCacheJeton(pontHote());
