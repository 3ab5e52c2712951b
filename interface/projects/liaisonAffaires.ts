// How the project register is cut into documents: one `affaire` per project and the register's
// order under `affaires-ordre|liste`.
import type { Affaire } from "../enregistrements/affaire";
import type { Carte } from "../enregistrements/carte";
import { cleComposite, contenusDuType, type Liaison, type StoreVidable } from "../synchro/liaisons";
import type { EtatAffaires } from "./affaires";

const ORDRE = cleComposite("affaires-ordre", "liste");

export function liaisonAffaires(store: StoreVidable<EtatAffaires>): Liaison {
  return {
    types: ["affaire", "affaires-ordre"],
    produire: () => {
      const { affaires, ordre } = store.getState();
      const documents = new Map<string, unknown>(
        Object.entries(affaires).map(([id, affaire]) => [cleComposite("affaire", id), affaire]),
      );
      documents.set(ORDRE, ordre);
      return documents;
    },
    remplacer: (documents) => {
      const affaires = Object.fromEntries(contenusDuType(documents, "affaire")) as Carte<Affaire>;
      const liste = documents.get(ORDRE);
      const rangees = (Array.isArray(liste) ? liste : []).filter(
        (id): id is string => typeof id === "string" && Object.hasOwn(affaires, id),
      );
      const ordre = [...new Set(rangees)];
      for (const id of Object.keys(affaires)) if (!ordre.includes(id)) ordre.push(id);
      store.setState({ affaires, ordre });
    },
    vider: () => {
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}
