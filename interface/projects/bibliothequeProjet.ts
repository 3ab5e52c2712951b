// The price libraries a new project may start with.
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";

export const nombrePrix = (bibliotheque: Bibliotheque) => Object.keys(bibliotheque.prix).length;

/** The libraries in their stored order. */
export function bibliothequesDe(etat: EtatRessources): Bibliotheque[] {
  return etat.ordreBibliotheques.flatMap((id) => etat.bibliotheques[id] ?? []);
}

const avecPrix = (bibliotheque: Bibliotheque | undefined) =>
  bibliotheque !== undefined && nombrePrix(bibliotheque) > 0 ? bibliotheque.id : null;

/** The default library (first in the stored order) when it holds a price, else the active one
 * when it does, else none (project prices only). */
export function bibliothequeParDefaut(etat: EtatRessources): string | null {
  const premiere = etat.ordreBibliotheques[0];
  const active = etat.bibliothequeActive;
  return (
    avecPrix(premiere === undefined ? undefined : etat.bibliotheques[premiere]) ??
    avecPrix(active === null ? undefined : etat.bibliotheques[active])
  );
}
