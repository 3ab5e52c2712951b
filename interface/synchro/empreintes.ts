// Fingerprints prepared off the page's thread before a save asks for them. The canonical text
// crosses in pieces (a large take-off's slices), which the thread joins before its digest: the
// page never writes nor copies the whole text for it.
import { empreinteConnue, morceauxCanoniques, retenirEmpreinte } from "../store/empreinte";
import { arrierePlanDisponible, empreinteEnArrierePlan } from "../valeurs/arrierePlan";

/** Has the fingerprints of these contents computed off the page's thread where it can, so that
 * `empreinte` finds them ready; resolves once they are (at once without a worker). Never
 * rejects: a fingerprint that could not be prepared is computed by `empreinte` itself. */
export async function preparerEmpreintes(contenus: Iterable<unknown>): Promise<void> {
  if (!arrierePlanDisponible()) return;
  const attentes: Promise<void>[] = [];
  for (const contenu of contenus) {
    if (typeof contenu !== "object" || contenu === null || empreinteConnue(contenu)) continue;
    const enCours = empreinteEnArrierePlan(morceauxCanoniques(contenu));
    if (enCours === undefined) return;
    attentes.push(
      enCours.then(
        (calculee) => {
          retenirEmpreinte(contenu, calculee);
        },
        () => undefined,
      ),
    );
  }
  await Promise.all(attentes);
}
