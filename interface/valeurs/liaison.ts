// The calling convention of the core's WebAssembly module: JSON text in, JSON text out.
// No other file knows how the module is called.

import type { ModuleNoyau } from "./noyau/korvane-noyau.mjs";

export type { ModuleNoyau };

export interface ErreurNoyau {
  code: string;
  message: string;
  champ?: string;
}

export type ReponseNoyau<T> = { ok: true; resultat: T } | { ok: false; erreur: ErreurNoyau };

const MEMOIRE_EPUISEE = JSON.stringify({
  ok: false,
  erreur: { code: "memoire", message: "mémoire insuffisante" },
});

const encodeur = new TextEncoder();

export class Noyau {
  readonly #module: ModuleNoyau;

  constructor(module: ModuleNoyau) {
    this.#module = module;
  }

  /** Calls a core function; malformed input comes back as `{ok: false}`, never as a throw. */
  appeler<T>(fonction: string, entree: unknown): ReponseNoyau<T> {
    return JSON.parse(this.appelerTexte(fonction, JSON.stringify(entree))) as ReponseNoyau<T>;
  }

  /** Same call on an input already serialised, for callers that measure the crossing. */
  appelerTexte(fonction: string, entree: string): string {
    const module = this.#module;
    return this.#avecTextes(fonction, entree, MEMOIRE_EPUISEE, (pFonction, pEntree) => {
      const pSortie = module._korvane_appeler(pFonction, pEntree);
      const sortie = pSortie === 0 ? "" : module.UTF8ToString(pSortie);
      module._korvane_liberer(pSortie);
      return sortie === "" ? MEMOIRE_EPUISEE : sortie;
    });
  }

  /** The core alone, for benchmarks: `mesurer` runs the call on texts already copied in, its
   * answer left unread; undefined when the texts cannot be copied. */
  mesurerNoyau<R>(
    fonction: string,
    entree: string,
    mesurer: (appel: () => void) => R,
  ): R | undefined {
    const module = this.#module;
    return this.#avecTextes(fonction, entree, undefined, (pFonction, pEntree) =>
      mesurer(() => {
        module._korvane_liberer(module._korvane_appeler(pFonction, pEntree));
      }),
    );
  }

  /** Runs `action` on the two texts copied into the module's memory, then frees them;
   * `sansMemoire` when they cannot be copied. */
  #avecTextes<R, S>(
    fonction: string,
    entree: string,
    sansMemoire: S,
    action: (pFonction: number, pEntree: number) => R,
  ): R | S {
    const pFonction = this.#copier(fonction);
    const pEntree = this.#copier(entree);
    try {
      return pFonction === 0 || pEntree === 0 ? sansMemoire : action(pFonction, pEntree);
    } finally {
      this.#module._free(pEntree);
      this.#module._free(pFonction);
    }
  }

  // The platform's encoder is many times faster than the module's own loop on large inputs.
  #copier(texte: string): number {
    const octets = encodeur.encode(texte);
    const adresse = this.#module._malloc(octets.length + 1);
    if (adresse !== 0) {
      // Read the heap after allocating: a growing memory replaces it.
      this.#module.HEAPU8.set(octets, adresse);
      this.#module.HEAPU8[adresse + octets.length] = 0;
    }
    return adresse;
  }
}
