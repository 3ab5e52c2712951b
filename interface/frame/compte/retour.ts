// Where to go after signing in: only addresses inside the application.

export const ACCUEIL = "/affaires";

/** `retour` when it is a path of this application, else the projects list. A path starting with
 * "//" or "/\" would be read by the browser as another site's address. */
export function destinationApresConnexion(retour: string | undefined): string {
  if (retour === undefined || !retour.startsWith("/")) return ACCUEIL;
  return retour.startsWith("//") || retour.startsWith("/\\") ? ACCUEIL : retour;
}

/** The search field `retour` when it is a string. */
export function lireRetour(search: Record<string, unknown>): { retour?: string } {
  return typeof search.retour === "string" ? { retour: search.retour } : {};
}
