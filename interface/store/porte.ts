// The door of the stores: a record that enters from storage or from the service is read by its
// record's reader, and what the reader dropped or repaired is told in the diagnostic console.
import type { Carte } from "../enregistrements/carte";
import { estObjet, type Lecteur } from "../enregistrements/lecture";

/** The record read, or undefined when it is dropped; `origine` names the store or document
 * type it enters. */
export function lireALaPorte<T>(
  origine: string,
  id: string,
  valeur: unknown,
  lire: Lecteur<T>,
): T | undefined {
  const problemes: string[] = [];
  const lu = lire(valeur, (probleme) => problemes.push(probleme));
  if (lu === undefined || problemes.length > 0) {
    const action = lu === undefined ? "écarté" : "réparé";
    console.warn(
      `Enregistrement « ${id} » de « ${origine} » ${action} : ${problemes.join(" ; ") || "illisible"}`,
    );
  }
  return lu;
}

/** The readable entries of a map by id; what is not a map holds none. */
export function lireCarteALaPorte<T>(
  origine: string,
  valeurs: unknown,
  lire: Lecteur<T>,
): Carte<T> {
  if (!estObjet(valeurs)) {
    console.warn(`« ${origine} » illisible : aucun de ses enregistrements n'est gardé`);
    return {};
  }
  const lues: Record<string, T> = {};
  for (const [id, valeur] of Object.entries(valeurs)) {
    const lu = lireALaPorte(origine, id, valeur, lire);
    if (lu !== undefined) lues[id] = lu;
  }
  return lues;
}
