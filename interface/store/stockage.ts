// The interface's local key-value storage. Every entry lives in an in-memory mirror, so stores
// read their saved state synchronously; IndexedDB underneath holds it across restarts and is read
// entirely once, at start-up, before the stores are created.
//
// Persisted stores hand whole envelopes `{state, version}` to `ecrireEnveloppe` and name the
// fields that are maps keyed by project: each entry of such a map is written by parts
// (`parties.ts`), only when its value is no longer the same object, so an edit writes what it
// changed, not what its project or the company holds. The store still reads one envelope under
// its own key.
//
// Writes leave at the end of the current task (one transaction per task) and at once when the
// page is hidden. A storage that cannot be opened or refuses a write (private mode, quota) is
// reported once through `etat.defaillance`; the application then keeps working from memory.
import { createStore } from "zustand/vanilla";
import { EntreeParParties, type EnregistrementsLus } from "./parties";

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

type CleProjet = readonly [cle: string, champ: string, id: string];

type Ecriture =
  | {
      readonly magasin: typeof TEXTES;
      readonly cle: string;
      /** Undefined deletes the record. */
      readonly valeur: unknown;
    }
  | {
      readonly magasin: typeof MORCEAUX;
      readonly cle: CleProjet;
      /** Undefined deletes every record of the project. */
      readonly entree: EntreeParParties | undefined;
    };

/** Key ranges of the IndexedDB the storage was opened on. */
export type Plages = Pick<typeof IDBKeyRange, "bound">;

/** Every record of a project: its whole value, or its skeleton and buckets. */
function recordsDuProjet(plages: Plages, cle: CleProjet): IDBKeyRange {
  return plages.bound([...cle], [...cle, []]);
}

function lusDuProjet(
  projets: Map<string, { cle: CleProjet; lus: EnregistrementsLus }>,
  cle: CleProjet,
): EnregistrementsLus {
  const repere = cle.join("\u0000");
  let projet = projets.get(repere);
  if (projet === undefined) {
    projet = { cle, lus: { seaux: new Map() } };
    projets.set(repere, projet);
  }
  return projet.lus;
}

/** Groups the records read by project. */
function grouperParProjet(cles: readonly IDBValidKey[], valeurs: readonly unknown[]) {
  const projets = new Map<string, { cle: CleProjet; lus: EnregistrementsLus }>();
  cles.forEach((cle, rang) => {
    if (!Array.isArray(cle) || cle.length < 3) return;
    const [nom, champ, id, chemin, numero] = cle as [string, string, string, unknown, unknown];
    const projet = lusDuProjet(projets, [nom, champ, id]);
    const texte = String(valeurs[rang]);
    if (cle.length === 3) projet.entier = texte;
    else if (chemin === "") projet.squelette = texte;
    else if (typeof chemin === "string" && typeof numero === "number") {
      let seaux = projet.seaux.get(chemin);
      if (seaux === undefined) {
        seaux = new Map();
        projet.seaux.set(chemin, seaux);
      }
      seaux.set(numero, texte);
    }
  });
  return projets.values();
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

function plagesDisponibles(): Plages | null {
  return "IDBKeyRange" in globalThis ? globalThis.IDBKeyRange : null;
}

// What a project's edit changed is found and written when the page is idle, so that it never
// holds up the frame that shows the edit; leaving the page sends writes at once.
const attendreRepos: (envoyer: () => void) => void =
  typeof requestIdleCallback === "function"
    ? (envoyer) => requestIdleCallback(envoyer, { timeout: 1000 })
    : queueMicrotask;

function enTexte(valeur: unknown): string {
  return typeof valeur === "string" ? valeur : JSON.stringify(valeur);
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
  /** Split fields: key → field → project id → entry. */
  readonly #morceaux = new Map<string, Map<string, Map<string, EntreeParParties>>>();
  /** Last map written for each split field, to skip unchanged maps without walking them. */
  readonly #dernieresCartes = new Map<string, unknown>();
  #ecritures = new Map<string, Ecriture>();
  #planifie = false;
  #base: { readonly base: IDBDatabase; readonly plages: Plages } | undefined;
  #enCours: Promise<void> = Promise.resolve();

  readonly etat = createStore<EtatStockage>(() => ({ defaillance: false }));

  /** Loads every entry of IndexedDB into memory; on failure, reports it and stays in memory. */
  async ouvrir(
    fabrique: IDBFactory | null = indexedDbDisponible(),
    plages: Plages | null = plagesDisponibles(),
  ): Promise<void> {
    try {
      if (fabrique === null || plages === null) throw new Error("IndexedDB indisponible");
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
      for (const { cle, lus } of grouperParProjet(clesMorceaux, valeursMorceaux)) {
        const [nom, champ, id] = cle;
        this.#carte(nom, champ).set(id, EntreeParParties.lue(lus));
      }
      this.#base = { base, plages };
    } catch (erreur) {
      this.#signalerDefaillance(erreur);
    }
  }

  /** The text under a key (a store's key gives its envelope as JSON), or null when absent. */
  lire(cle: string): string | null {
    if (this.#morceaux.has(cle)) return JSON.stringify(this.lireEnveloppe(cle));
    const valeur = this.#entrees.get(cle);
    return valeur === undefined ? null : enTexte(valeur);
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

  #carte(cle: string, champ: string): Map<string, EntreeParParties> {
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

  #lireCarte(
    cle: string,
    champ: string,
    carte: Map<string, EntreeParParties>,
  ): Record<string, unknown> {
    const valeurs: Record<string, unknown> = {};
    for (const [id, entree] of carte) {
      const valeur = entree.valeur(`${cle} ${champ} ${id}`);
      if (valeur !== undefined) valeurs[id] = valeur;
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
        this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], entree: undefined });
      }
    }
    for (const [id, valeur] of Object.entries(nouvelle)) {
      let entree = carte.get(id);
      if (entree === undefined) {
        entree = EntreeParParties.nouvelle(valeur);
        carte.set(id, entree);
      } else if (!entree.changer(valeur)) {
        continue;
      }
      this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], entree });
    }
  }

  #retirerMorceaux(cle: string): void {
    const champs = this.#morceaux.get(cle);
    if (champs === undefined) return;
    this.#morceaux.delete(cle);
    for (const [champ, carte] of champs) {
      this.#dernieresCartes.delete(`${cle}\u0000${champ}`);
      for (const id of carte.keys()) {
        this.#planifier({ magasin: MORCEAUX, cle: [cle, champ, id], entree: undefined });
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
    const ouverte = this.#base;
    if (ouverte === undefined) {
      if (this.etat.getState().defaillance) {
        console.warn("Stockage local indisponible : modification gardée en mémoire seulement");
      }
      return;
    }
    const { base, plages: plagesBase } = ouverte;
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
        for (const ecriture of lot.values()) {
          const cible = transaction.objectStore(ecriture.magasin);
          if (ecriture.magasin === TEXTES) {
            if (ecriture.valeur === undefined) cible.delete(ecriture.cle);
            else cible.put(enTexte(ecriture.valeur), ecriture.cle);
          } else {
            ecrireProjet(cible, plagesBase, ecriture.cle, ecriture.entree);
          }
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

  /** A failed batch is kept for the next write, unless a newer value replaced it meanwhile;
   * its projects are written again in full, what IndexedDB holds of them being unknown. */
  #echec(erreur: unknown, lot: Map<string, Ecriture>): void {
    this.#signalerDefaillance(erreur);
    for (const [repere, ecriture] of lot) {
      if (ecriture.magasin === MORCEAUX) ecriture.entree?.oublier();
      if (!this.#ecritures.has(repere)) this.#ecritures.set(repere, ecriture);
    }
  }

  #signalerDefaillance(erreur: unknown): void {
    console.error("Stockage local en échec : les données restent en mémoire", erreur);
    if (!this.etat.getState().defaillance) this.etat.setState({ defaillance: true });
  }
}

/** Puts a project's changed records, or deletes all of them when it has no entry. */
function ecrireProjet(
  cible: IDBObjectStore,
  plages: Plages,
  cle: CleProjet,
  entree: EntreeParParties | undefined,
): void {
  if (entree === undefined) {
    cible.delete(recordsDuProjet(plages, cle));
    return;
  }
  const { toutEffacer, ecritures } = entree.planifier();
  if (toutEffacer) cible.delete(recordsDuProjet(plages, cle));
  for (const { suffixe, texte } of ecritures) {
    const cleRecord: IDBValidKey[] = [...cle, ...suffixe];
    if (texte === undefined) cible.delete(cleRecord);
    else cible.put(texte, cleRecord);
  }
}

/** The application's storage; in memory only until `ouvrir` has loaded IndexedDB. */
export const stockage = new Stockage();
