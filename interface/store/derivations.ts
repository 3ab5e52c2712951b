// Versions of a large map that an edit copied from the one before and then changed in a few keys.
// The journal remembers, for each copy, its source and the keys written or removed, so comparing
// two versions close in the history costs the keys the edits touched instead of the map's size.
// Sources are held weakly: the journal keeps no version alive, and a version whose chain is
// broken (collected, or made some other way) is simply compared in full.

interface Derivation {
  readonly source: WeakRef<object>;
  readonly cles: ReadonlySet<string>;
}

const journal = new WeakMap<object, Derivation>();

/** How many copies apart two versions may be for their changed keys to be found. */
const PAS_MAX = 512;

/** A map copied from `source`, written through `ecrire` and `retirer` only: every key it changes
 * is recorded. Once the edit is over the map is a record like any other and is never written. */
export interface CopieSuivie<T> {
  readonly carte: Record<string, T>;
  ecrire(cle: string, valeur: T): void;
  retirer(cle: string): void;
}

/** Records `carte`, a fresh copy of `source`, and returns the way to write it. */
export function suivreCopie<T>(
  source: Readonly<Record<string, T>>,
  carte: Record<string, T>,
): CopieSuivie<T> {
  const cles = new Set<string>();
  journal.set(carte, { source: new WeakRef(source), cles });
  return {
    carte,
    ecrire(cle, valeur) {
      carte[cle] = valeur;
      cles.add(cle);
    },
    retirer(cle) {
      Reflect.deleteProperty(carte, cle);
      cles.add(cle);
    },
  };
}

function remonter(depuis: object, jusqua: object): Set<string> | undefined {
  const cles = new Set<string>();
  let version: object | undefined = depuis;
  for (let pas = 0; pas <= PAS_MAX && version !== undefined; pas += 1) {
    if (version === jusqua) return cles;
    const derivation = journal.get(version);
    if (!derivation) return undefined;
    for (const cle of derivation.cles) cles.add(cle);
    version = derivation.source.deref();
  }
  return undefined;
}

/** The keys whose values may differ between two versions of a map, when one was derived from
 * the other through recorded copies (an edit, or an undo back to an earlier version); undefined
 * when they are not so related. Keys outside the set hold the same values in both. */
export function clesChangees(avant: object, apres: object): ReadonlySet<string> | undefined {
  return remonter(apres, avant) ?? remonter(avant, apres);
}
