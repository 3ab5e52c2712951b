// The price libraries a new project may start with.
// Public surface: `nombrePrix`, `bibliothequesDe`, `bibliothequeParDefaut`.
import type { Bibliotheque, EtatRessources } from "../enregistrements/ressources";

export const nombrePrix = (bibliotheque: Bibliotheque) => Object.keys(bibliotheque.prix).length;

/** The libraries in their stored order. */
export function bibliothequesDe(etat: EtatRessources): Bibliotheque[] {
  return etat.ordreBibliotheques.flatMap((id) => etat.bibliotheques[id] ?? []);
}

/** The active library when it holds a price, else none (project prices only). */
export function bibliothequeParDefaut(etat: EtatRessources): string | null {
  const active =
    etat.bibliothequeActive === null ? undefined : etat.bibliotheques[etat.bibliothequeActive];
  return active && nombrePrix(active) > 0 ? active.id : null;
}
