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
    return this.#avecTextes(fonction, entree, MEMOIRE_EPUISEE, (pFonction, pEntree) =>
      this.#lire(module._korvane_appeler(pFonction, pEntree)),
    );
  }

  /** A reader of file bytes (`lireDocument`, `lireXlsx`, `lireDocx`, `detecterFormat`);
   * refused files come back as `{ok: false}` with the reader's code. */
  appelerOctets<T>(fonction: string, octets: Uint8Array): ReponseNoyau<T> {
    return JSON.parse(this.appelerOctetsTexte(fonction, octets)) as ReponseNoyau<T>;
  }

  /** Same call, its answer left as the door's text, for callers that measure the crossing. */
  appelerOctetsTexte(fonction: string, octets: Uint8Array): string {
    const module = this.#module;
    const pOctets = module._malloc(Math.max(octets.length, 1));
    const pFonction = this.#copier(fonction);
    try {
      if (pOctets === 0 || pFonction === 0) return MEMOIRE_EPUISEE;
      module.HEAPU8.set(octets, pOctets);
      return this.#lire(module._korvane_appeler_octets(pFonction, pOctets, octets.length));
    } finally {
      module._free(pFonction);
      module._free(pOctets);
    }
  }

  /** The module's memory in bytes (it grows and never shrinks: its peak so far). */
  tailleMemoire(): number {
    return this.#module.HEAPU8.length;
  }

  // A project session keeps calculProjet's input in the core between edits: opened on the input
  // text, then changed by JSON merge patches, each answered with what changed. Answers are the
  // door's texts.

  /** `{ok, resultat: {session}}` for calculProjet's input text. */
  ouvrirSession(entree: string): string {
    return this.#avecTexte(entree, (p) => this.#lire(this.#module._korvane_session_ouvrir(p)));
  }

  /** The session's whole figures, calculProjet's result for its current input. */
  figuresSession(session: number): string {
    return this.#lire(this.#module._korvane_session_figures(session));
  }

  /** Applies a merge patch; the figures' members, with the items whose entries changed. */
  appliquerSession(session: number, patch: string): string {
    return this.#avecTexte(patch, (p) =>
      this.#lire(this.#module._korvane_session_appliquer(session, p)),
    );
  }

  /** simulerHausse over open sessions, `{sessions: [N…], regles}`: quantities are not read again. */
  simulerSessions(entree: string): string {
    return this.#avecTexte(entree, (p) => this.#lire(this.#module._korvane_session_simuler(p)));
  }

  fermerSession(session: number): void {
    this.#module._korvane_session_fermer(session);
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

  #avecTexte(texte: string, action: (pTexte: number) => string): string {
    const pTexte = this.#copier(texte);
    try {
      return pTexte === 0 ? MEMOIRE_EPUISEE : action(pTexte);
    } finally {
      this.#module._free(pTexte);
    }
  }

  /** The answer the core wrote, then freed; the memory error when it could write none. */
  #lire(pSortie: number): string {
    const module = this.#module;
    const sortie = pSortie === 0 ? "" : module.UTF8ToString(pSortie);
    module._korvane_liberer(pSortie);
    return sortie === "" ? MEMOIRE_EPUISEE : sortie;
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
