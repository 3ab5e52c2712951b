// The interface's local key-value storage. Every entry lives in an in-memory mirror, so stores
// read their saved state synchronously; IndexedDB underneath holds it across restarts and is read
// entirely once, at start-up, before the stores are created.
//
// Persisted stores hand whole envelopes `{state, version}` to `ecrireEnveloppe` and name the
// fields that are maps keyed by project: each entry of such a map is its own IndexedDB record,
// written only when its value is no longer the same object, so an edit writes what its project
// holds, not what the company holds. The store still reads one envelope under its own key.
//
// Writes leave at the end of the current task (one transaction per task) and at once when the
// page is hidden. A storage that cannot be opened or refuses a write (private mode, quota) is
// reported once through `etat.defaillance`; the application then keeps working from memory.
import { createStore } from "zustand/vanilla";
import { texteCanonique } from "./empreinte";

/** Translation key of the notice shown once when the storage fails. */
export const CLE_MESSAGE_DEFAILLANCE = "stockage.defaillance";

const NOM_BASE = "korvane";
const VERSION_BASE = 1;
const TEXTES = "textes";
const MORCEAUX = "morceaux";

export interface Enveloppe {
  readonly state: Readonly<Record<string, unknown>>;
  readonly version?: number;
}

export interface EtatStockage {
  /** True once the storage failed; stays true for the rest of the run. */
  readonly defaillance: boolean;
}

/** A project's entry as read from IndexedDB, parsed only when its store loads. */
class TexteLu {
  constructor(readonly texte: string) {}
}

type CleMorceau = [cle: string, champ: string, id: string];

interface Ecriture {
  readonly magasin: typeof TEXTES | typeof MORCEAUX;
  readonly cle: string | CleMorceau;
  /** Undefined deletes the record. */
  readonly valeur: unknown;
}

function requete<T>(demande: IDBRequest<T>): Promise<T> {
  return new Promise((resoudre, rejeter) => {
    demande.onsuccess = () => {
      resoudre(demande.result);
    };
    demande.onerror = () => {
      rejeter(demande.error ?? new Error("IndexedDB"));
    };
  });
}

function ouvrirBase(fabrique: IDBFactory): Promise<IDBDatabase> {
  const demande = fabrique.open(NOM_BASE, VERSION_BASE);
  demande.onupgradeneeded = () => {
    demande.result.createObjectStore(TEXTES);
    demande.result.createObjectStore(MORCEAUX);
  };
  const ouverture = requete(demande);
  return new Promise((resoudre, rejeter) => {
    // another window still holds an older version: start from memory rather than wait
    demande.onblocked = () => {
      rejeter(new Error("IndexedDB bloqué par une autre fenêtre"));
    };
    ouverture.then((base) => {
      // a newer version opened elsewhere must not wait for this window
      base.onversionchange = () => {
        base.close();
      };
      resoudre(base);
    }, rejeter);
  });
}

function indexedDbDisponible(): IDBFactory | null {
  return "indexedDB" in globalThis ? globalThis.indexedDB : null;
}

// A project's entry is serialised whole (a large take-off takes tens of milliseconds): in a
// page, writes wait until it is idle so that they never hold up the frame that shows an edit;
// leaving the page sends them at once.
const attendreRepos: (envoyer: () => void) => void =
  typeof requestIdleCallback === "function"
    ? (envoyer) => requestIdleCallback(envoyer, { timeout: 1000 })
    : queueMicrotask;

// A project's entry is a synchronised document: its canonical text is the one its fingerprint
// and its save's body share, assembled from remembered pieces rather than written in full.
function enTexte(valeur: unknown, magasin: Ecriture["magasin"]): string {
  if (typeof valeur === "string") return valeur;
  if (valeur instanceof TexteLu) return valeur.texte;
  return magasin === MORCEAUX ? texteCanonique(valeur) : JSON.stringify(valeur);
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

function lireJson(texte: string, cle: string): { ok: true; valeur: unknown } | { ok: false } {
  try {
    return { ok: true, valeur: JSON.parse(texte) };
  } catch (erreur) {
    console.error(`Valeur illisible sous ${cle}`, erreur);
    return { ok: false };
  }
}

export class Stockage {
  /** Whole entries: text values, or store envelopes without their split fields. */
  readonly #entrees = new Map<string, unknown>();
  /** Split fields: key → field → project id → value (`TexteLu` until read). */
  readonly #morceaux = new Map<string, Map<string, Map<string, unknown>>>();
  /** Last map written for each split field, to skip unchanged maps without walking them. */
  readonly #dernieresCartes = new Map<string, unknown>();
  #ecritures = new Map<string, Ecriture>();
  #planifie = false;
  #base: IDBDatabase | undefined;
  #enCours: Promise<void> = Promise.resolve();

  readonly etat = createStore<EtatStockage>(() => ({ defaillance: false }));

  /** Loads every entry of IndexedDB into memory; on failure, reports it and stays in memory. */
  async ouvrir(fabrique: IDBFactory | null = indexedDbDisponible()): Promise<void> {
    try {
      if (fabrique === null) throw new Error("IndexedDB indisponible");
      const base = await ouvrirBase(fabrique);
      const transaction = base.transaction([TEXTES, MORCEAUX], "readonly");
      const textes = transaction.objectStore(TEXTES);
      const morceaux = transaction.objectStore(MORCEAUX);
      const [clesTextes, valeursTextes, clesMorceaux, valeursMorceaux] = await Promise.all([
        requete(textes.getAllKeys()),
        requete(textes.getAll()),
        requete(morceaux.getAllKeys()),
        requete(morceaux.getAll()),
      ]);
      clesTextes.forEach((cle, rang) => {
        this.#entrees.set(cle as string, String(valeursTextes[rang]));
      });
      clesMorceaux.forEach((cle, rang) => {
        const [nom, champ, id] = cle as CleMorceau;
        this.#carte(nom, champ).set(id, new TexteLu(String(valeursMorceaux[rang])));
      });
      this.#base = base;
    } catch (erreur) {
      this.#signalerDefaillance(erreur);
    }
  }

  /** The text under a key (a store's key gives its envelope as JSON), or null when absent. */
  lire(cle: string): string | null {
    if (this.#morceaux.has(cle)) return JSON.stringify(this.lireEnveloppe(cle));
    const valeur = this.#entrees.get(cle);
    return valeur === undefined ? null : enTexte(valeur, TEXTES);
  }

  /** Stores a text under a key, replacing whatever the key held. */
  ecrire(cle: string, texte: string): void {
    this.#retirerMorceaux(cle);
    this.#entrees.set(cle, texte);
    this.#planifier({ magasin: TEXTES, cle, valeur: texte });
  }

  /** Removes a key (and a store's split entries); an absent key is no error. */
  retirer(cle: string): void {
    this.#retirerMorceaux(cle);
    if (this.#entrees.delete(cle)) this.#planifier({ magasin: TEXTES, cle, valeur: undefined });
  }

  /** Every key held, in no particular order. */
  cles(): string[] {
    return [...new Set([...this.#entrees.keys(), ...this.#morceaux.keys()])];
  }

  /** A store's saved envelope with its split fields put back; null when absent or not JSON. */
  lireEnveloppe(cle: string): unknown {
    const brute = this.#entrees.get(cle);
    const champs = this.#morceaux.get(cle);
    if (brute === undefined && champs === undefined) return null;
    let enveloppe: unknown = { state: {} };
    if (typeof brute === "string") {
      const lu = lireJson(brute, cle);
      // the projects' entries survive an unreadable envelope: only its small fields are lost
      if (!lu.ok && champs === undefined) return null;
      if (lu.ok) enveloppe = lu.valeur;
    } else if (brute !== undefined) {
      enveloppe = brute;
    }
    if (champs === undefined) return enveloppe;
    const base = estObjet(enveloppe) ? enveloppe : {};
    const state: Record<string, unknown> = estObjet(base.state) ? { ...base.state } : {};
    for (const [champ, carte] of champs) state[champ] = this.#lireCarte(cle, champ, carte);
    return { ...base, state };
  }

  /** Writes a store's envelope; each field named in `decoupe` is a map written entry by entry. */
  ecrireEnveloppe(cle: string, enveloppe: Enveloppe, decoupe: readonly string[]): void {
    const reste: Record<string, unknown> = {};
    for (const [champ, valeur] of Object.entries(enveloppe.state)) {
      if (!decoupe.includes(champ)) reste[champ] = valeur;
    }
    const base = { state: reste, version: enveloppe.version };
    if (!this.#memeBase(this.#entrees.get(cle), base)) {
      this.#entrees.set(cle, base);
      this.#planifier({ magasin: TEXTES, cle, valeur: base });
    }
    for (const champ of decoupe) this.#ecrireCarte(cle, champ, enveloppe.state[champ]);
  }

  /** Sends pending writes at once when the page is hidden or left. */
  ecouterFermeture(fenetre: Window = window): void {
    const vider = () => {
      this.#envoyer();
    };
    fenetre.addEventListener("pagehide", vider);
    fenetre.document.addEventListener("visibilitychange", () => {
      if (fenetre.document.visibilityState === "hidden") vider();
    });
  }

  /** Resolves when every write started so far has completed or failed. */
  async attendreEcritures(): Promise<void> {
    this.#envoyer();
    await this.#enCours;
  }

  #carte(cle: string, champ: string): Map<string, unknown> {
    let champs = this.#morceaux.get(cle);
    if (champs === undefined) {
      champs = new Map();
      this.#morceaux.set(cle, champs);
    }
    let carte = champs.get(champ);
    if (carte === undefined) {
      carte = new Map();
      champs.set(champ, carte);
    }
    return carte;
  }

  #lireCarte(cle: string, champ: string, carte: Map<string, unknown>): Record<string, unknown> {
    const valeurs: Record<string, unknown> = {};
    for (const [id, brute] of carte) {
      if (!(brute instanceof TexteLu)) {
        valeurs[id] = brute;
        continue;
      }
      const lu = lireJson(brute.texte, `${cle} ${champ} ${id}`);
      if (lu.ok) {
        valeurs[id] = lu.valeur;
        carte.set(id, lu.valeur);
      }
    }
    this.#dernieresCartes.set(`${cle}\u0000${champ}`, undefined);
    return valeurs;
  }

  #ecrireCarte(cle: string, champ: string, valeur: unknown): void {
    const repere = `${cle}\u0000${champ}`;
    if (this.#dernieresCartes.get(repere) === valeur) return;
    this.#dernieresCartes.set(repere, valeur);
    const nouvelle = estObjet(valeur) ? valeur : {};
    const carte = this.#carte(cle, champ);
    for (const id of carte.keys()) {
      if (!(id in nouvelle)) {
        carte.delete(id);
        this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], valeur: undefined });
      }
    }
    for (const [id, entree] of Object.entries(nouvelle)) {
      if (carte.get(id) === entree) continue;
      carte.set(id, entree);
      this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], valeur: entree });
    }
  }

  #retirerMorceaux(cle: string): void {
    const champs = this.#morceaux.get(cle);
    if (champs === undefined) return;
    this.#morceaux.delete(cle);
    for (const [champ, carte] of champs) {
      this.#dernieresCartes.delete(`${cle}\u0000${champ}`);
      for (const id of carte.keys()) {
        this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], valeur: undefined });
      }
    }
  }

  #memeBase(precedente: unknown, base: { state: Record<string, unknown>; version: unknown }) {
    if (!estObjet(precedente) || !estObjet(precedente.state)) return false;
    const avant = precedente.state;
    const champs = Object.keys(base.state);
    return (
      precedente.version === base.version &&
      champs.length === Object.keys(avant).length &&
      champs.every((champ) => avant[champ] === base.state[champ])
    );
  }

  #planifier(ecriture: Ecriture): void {
    const repere =
      typeof ecriture.cle === "string"
        ? `${ecriture.magasin}\u0000${ecriture.cle}`
        : `${ecriture.magasin}\u0000${ecriture.cle.join("\u0000")}`;
    this.#ecritures.delete(repere);
    this.#ecritures.set(repere, ecriture);
    if (this.#planifie) return;
    this.#planifie = true;
    attendreRepos(() => {
      this.#envoyer();
    });
  }

  #envoyer(): void {
    this.#planifie = false;
    if (this.#ecritures.size === 0) return;
    const lot = this.#ecritures;
    this.#ecritures = new Map();
    const base = this.#base;
    if (base === undefined) {
      if (this.etat.getState().defaillance) {
        console.warn("Stockage local indisponible : modification gardée en mémoire seulement");
      }
      return;
    }
    const fin = new Promise<void>((resoudre) => {
      let transaction: IDBTransaction;
      try {
        transaction = base.transaction([TEXTES, MORCEAUX], "readwrite");
      } catch (erreur) {
        this.#echec(erreur, lot);
        resoudre();
        return;
      }
      let erreurEnvoi: unknown;
      transaction.oncomplete = () => {
        resoudre();
      };
      transaction.onabort = () => {
        this.#echec(transaction.error ?? erreurEnvoi, lot);
        resoudre();
      };
      try {
        for (const { magasin, cle, valeur } of lot.values()) {
          const cible = transaction.objectStore(magasin);
          if (valeur === undefined) cible.delete(cle);
          else cible.put(enTexte(valeur, magasin), cle);
        }
        transaction.commit();
      } catch (erreur) {
        erreurEnvoi = erreur;
        try {
          transaction.abort();
        } catch {
          // already finished: onabort will not come
          this.#echec(erreur, lot);
          resoudre();
        }
      }
    });
    this.#enCours = Promise.all([this.#enCours, fin]).then(() => undefined);
  }

  /** A failed batch is kept for the next write, unless a newer value replaced it meanwhile. */
  #echec(erreur: unknown, lot: Map<string, Ecriture>): void {
    this.#signalerDefaillance(erreur);
    for (const [repere, ecriture] of lot) {
      if (!this.#ecritures.has(repere)) this.#ecritures.set(repere, ecriture);
    }
  }

  #signalerDefaillance(erreur: unknown): void {
    console.error("Stockage local en échec : les données restent en mémoire", erreur);
    if (!this.etat.getState().defaillance) this.etat.setState({ defaillance: true });
  }
}

/** The application's storage; in memory only until `ouvrir` has loaded IndexedDB. */
export const stockage = new Stockage();
