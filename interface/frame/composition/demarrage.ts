// Start-up of the stores: the storage is loaded into memory, then every persisted store reads
// its saved state (synchronously, from memory), and pending writes are sent when the page goes.
// Public surface: `demarrerStores`.
import { STORES_SYNCHRONISES } from "./nettoyage";
import { stockage } from "../../store/stockage";

/** Loads the storage and the stores; a storage failure is reported by `stockage.etat` and the
 * stores then start empty, in memory. Call once, before anything reads or changes a store. */
export async function demarrerStores(): Promise<void> {
  await stockage.ouvrir();
  for (const store of STORES_SYNCHRONISES) {
    await store.persist.rehydrate();
  }
  stockage.ecouterFermeture();
}
