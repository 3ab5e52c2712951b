// Undo and redo history of one value: earlier values oldest first, undone values next first.
// Histories hold earlier values by reference; the values themselves are never copied.

export const PROFONDEUR_HISTORIQUE = 100;

export interface Historique<T> {
  readonly passe: readonly T[];
  readonly futur: readonly T[];
}

export const HISTORIQUE_VIDE: Historique<never> = { passe: [], futur: [] };

export interface Deplacement<T> {
  readonly valeur: T;
  readonly historique: Historique<T>;
}

/** A recorded change: the previous value joins `passe` (last 100 kept), `futur` is emptied. */
export function enregistrer<T>(historique: Historique<T>, precedente: T): Historique<T> {
  return { passe: [...historique.passe, precedente].slice(-PROFONDEUR_HISTORIQUE), futur: [] };
}

/** The value to go back to, or undefined when there is nothing to undo. */
export function annuler<T>(historique: Historique<T>, courante: T): Deplacement<T> | undefined {
  const passe = historique.passe;
  if (passe.length === 0) return undefined;
  return {
    valeur: passe[passe.length - 1] as T,
    historique: { passe: passe.slice(0, -1), futur: [courante, ...historique.futur] },
  };
}

/** The value to go forward to, or undefined when there is nothing to redo. `passe` is not
 * trimmed here: the next recorded change does it. */
export function retablir<T>(historique: Historique<T>, courante: T): Deplacement<T> | undefined {
  const [suivante, ...futur] = historique.futur;
  if (historique.futur.length === 0) return undefined;
  return { valeur: suivante as T, historique: { passe: [...historique.passe, courante], futur } };
}
