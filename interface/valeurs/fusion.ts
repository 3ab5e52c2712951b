// JSON Merge Patch (RFC 7396) between two versions of immutable records. Records share what an
// edit did not change, so the walk descends only where references differ; in a map whose versions
// the edits' journal relates, it reads only the keys they touched: one edited line of a large
// take-off costs a few comparisons, and the patch holds that line alone.
// Lists are replaced whole; a member that disappears (or becomes null or undefined) is null: a
// patch cannot set a member to null, so the core reads a missing member as a null one.

import { clesChangees } from "../store/derivations";

type Objet = Readonly<Record<string, unknown>>;

function estObjet(valeur: unknown): valeur is Objet {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/** The patch that turns `avant` into `apres`; undefined when nothing changed. The values it
 * holds are `apres`'s own (shared, not copied). */
export function differenceFusion(avant: unknown, apres: unknown): unknown {
  if (avant === apres) return undefined;
  if (!estObjet(avant) || !estObjet(apres)) return apres ?? null;
  let patch: Record<string, unknown> | undefined;
  const changees = clesChangees(avant, apres);
  if (changees) {
    for (const cle of changees) {
      const difference = differenceFusion(avant[cle], apres[cle]);
      if (difference !== undefined) (patch ??= {})[cle] = difference;
    }
    return patch;
  }
  for (const cle in apres) {
    const valeur = apres[cle];
    if (valeur === undefined) continue;
    const difference = differenceFusion(avant[cle], valeur);
    if (difference !== undefined) (patch ??= {})[cle] = difference;
  }
  for (const cle in avant) {
    if (avant[cle] !== undefined && (apres[cle] === undefined || !Object.hasOwn(apres, cle)))
      (patch ??= {})[cle] = null;
  }
  return patch;
}
