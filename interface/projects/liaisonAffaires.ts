// How the project register is cut into documents: one `affaire` per project and the register's
// order under `affaires-ordre|liste`. Each project record is read at the door.
import { lireAffaire } from "../enregistrements/affaire";
import {
  cleComposite,
  DocumentsRecus,
  sansMot,
  type Documents,
  type Liaison,
  type StoreVidable,
} from "../synchro/liaisons";
import type { EtatAffaires } from "./affaires";

const ORDRE = cleComposite("affaires-ordre", "liste");

export function liaisonAffaires(store: StoreVidable<EtatAffaires>): Liaison {
  const recus = new DocumentsRecus();
  const documentsDuStore = (): Map<string, unknown> => {
    const { affaires, ordre } = store.getState();
    const documents = new Map<string, unknown>(
      Object.entries(affaires).map(([id, affaire]) => [cleComposite("affaire", id), affaire]),
    );
    documents.set(ORDRE, ordre);
    return documents;
  };
  return {
    types: ["affaire", "affaires-ordre"],
    produire: () => recus.produire(documentsDuStore()),
    lire: (cle, contenu) => (cle === ORDRE ? contenu : lireAffaire(contenu, sansMot)),
    remplacer: (documents: Documents) => {
      const affaires = Object.fromEntries(
        recus.lire("affaire", documents, lireAffaire, documentsDuStore()),
      );
      const liste = documents.get(ORDRE);
      const rangees = (Array.isArray(liste) ? liste : []).filter(
        (id): id is string => typeof id === "string" && Object.hasOwn(affaires, id),
      );
      const ordre = [...new Set(rangees)];
      for (const id of Object.keys(affaires)) if (!ordre.includes(id)) ordre.push(id);
      store.setState({ affaires, ordre });
      recus.noterTenus(documentsDuStore());
    },
    vider: () => {
      recus.oublier();
      store.getState().vider();
    },
    ecouter: (rappel) => store.subscribe(rappel),
  };
}
