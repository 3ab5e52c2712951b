// Immutable maps keyed by id: a change copies the map and shares every other entry.

export type Carte<T> = Readonly<Record<string, T>>;

/** The map with that entry set. */
export function avecEntree<T>(carte: Carte<T>, id: string, valeur: T): Carte<T> {
  return { ...carte, [id]: valeur };
}

/** The map without that entry; the same map when it has none. */
export function sansEntree<T>(carte: Carte<T>, id: string): Carte<T> {
  if (!Object.hasOwn(carte, id)) return carte;
  return Object.fromEntries(Object.entries(carte).filter(([cle]) => cle !== id));
}
