// The synchronised stores taken together through their bindings: what they hold as documents,
// and what the service's documents put back into them. Changes the engine applies itself are
// not the user's edits: `appliquant` tells the listeners so.
import { separerCle, type Documents, type Liaison } from "./liaisons";

export class EnsembleLiaisons {
  readonly #liaisons: readonly Liaison[];
  #appliquant = false;

  constructor(liaisons: readonly Liaison[]) {
    this.#liaisons = liaisons;
  }

  /** True while the engine itself changes the stores. */
  get appliquant(): boolean {
    return this.#appliquant;
  }

  /** The types of document the stores hold. */
  types(): Set<string> {
    return new Set(this.#liaisons.flatMap((liaison) => liaison.types));
  }

  /** Every store's documents, in saving order. */
  produire(): Map<string, unknown> {
    const documents = new Map<string, unknown>();
    for (const liaison of this.#liaisons)
      for (const [cle, contenu] of liaison.produire()) documents.set(cle, contenu);
    return documents;
  }

  /** What the stores would make of that document, without a word. */
  lire(cle: string, contenu: unknown): unknown {
    const { type } = separerCle(cle);
    const liaison = this.#liaisons.find((candidate) => candidate.types.includes(type));
    return liaison ? liaison.lire(cle, contenu) : contenu;
  }

  /** Replaces the stores holding one of `types` (all of them without) from the documents. */
  appliquer(documents: Documents, types?: ReadonlySet<string>): void {
    this.#pendant(() => {
      for (const liaison of this.#liaisons) {
        if (!types || liaison.types.some((type) => types.has(type))) liaison.remplacer(documents);
      }
    });
  }

  vider(): void {
    this.#pendant(() => {
      for (const liaison of this.#liaisons) liaison.vider();
    });
  }

  /** Calls back on every change of any store; returns the unsubscriptions. */
  ecouter(rappel: () => void): (() => void)[] {
    return this.#liaisons.map((liaison) => liaison.ecouter(rappel));
  }

  #pendant(action: () => void) {
    this.#appliquant = true;
    try {
      action();
    } finally {
      this.#appliquant = false;
    }
  }
}
