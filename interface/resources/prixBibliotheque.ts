// Recording a library price: the same value again only refreshes its date; a new value keeps the
// previous one in the history (the last 23); an empty value removes the price and its history.
import { avecEntree } from "../store/cartes";
import type {
  Bibliotheque,
  EtatRessources,
  PrixBibliotheque,
  PrixPasse,
  SourcePrix,
} from "../enregistrements/ressources";

export const PROFONDEUR_HISTORIQUE_PRIX = 23;

/** A price's entry once a value is recorded: undefined for the empty value (no entry), the same
 * entry when nothing changes. */
export function entreeApres(
  actuel: PrixBibliotheque | undefined,
  valeur: string,
  horodatage: string,
  source: SourcePrix = "saisie",
): PrixBibliotheque | undefined {
  if (valeur === "") return undefined;
  if (actuel?.valeur === valeur) {
    return actuel.majLe === horodatage ? actuel : { ...actuel, majLe: horodatage };
  }
  const nouveau: PrixBibliotheque = { valeur, majLe: horodatage, source };
  return actuel ? { ...nouveau, historique: historiqueApres(actuel) } : nouveau;
}

/** Records prices of catalogue resources in a library, in one new state; a library that is not
 * editable is never written. */
export function definirPrixBibliotheque(
  etat: EtatRessources,
  bibliothequeId: string,
  valeurs: Readonly<Record<string, string>>,
  horodatage: string,
  source: SourcePrix = "saisie",
): EtatRessources {
  const bibliotheque = etat.bibliotheques[bibliothequeId];
  if (!bibliotheque || !estEditable(bibliotheque)) return etat;
  const prix = new Map(Object.entries(bibliotheque.prix));
  let change = false;
  for (const [ressourceId, valeur] of Object.entries(valeurs)) {
    if (!etat.ressources[ressourceId]) continue;
    const actuel = prix.get(ressourceId);
    const suivant = entreeApres(actuel, valeur, horodatage, source);
    if (suivant === actuel) continue;
    change = true;
    if (suivant) prix.set(ressourceId, suivant);
    else prix.delete(ressourceId);
  }
  if (!change) return etat;
  return {
    ...etat,
    bibliotheques: avecEntree(etat.bibliotheques, bibliothequeId, {
      ...bibliotheque,
      prix: Object.fromEntries(prix),
    }),
  };
}

function historiqueApres(actuel: PrixBibliotheque): PrixPasse[] {
  const passe: PrixPasse = {
    valeur: actuel.valeur,
    date: actuel.majLe,
    ...(actuel.source ? { source: actuel.source } : {}),
  };
  return [...(actuel.historique ?? []), passe].slice(-PROFONDEUR_HISTORIQUE_PRIX);
}

/** A library is editable unless it is a followed published library. */
export function estEditable(bibliotheque: Bibliotheque): boolean {
  const origine = bibliotheque.origine;
  return !(origine?.type === "korvane" && origine.mode === "suivie");
}

/** Whether the interface may write prices in the library with that id. */
export function bibliothequeModifiable(etat: EtatRessources, id: string | null): boolean {
  const bibliotheque = id === null ? undefined : etat.bibliotheques[id];
  return bibliotheque !== undefined && estEditable(bibliotheque);
}
