// Start-up of the stores: the register and the synchronisation engine are plugged into the ports
// that the stores and the session use, the storage is loaded into memory, then every persisted
// store reads its saved state (synchronously, from memory), and pending writes are sent when the
// page goes.
import { registreAffaires } from "../../projects/affaires";
import { brancherSynchronisation } from "../../session/session";
import { brancherRegistre } from "../../store/registre";
import { stockage } from "../../store/stockage";
import { STORES_SYNCHRONISES } from "./nettoyage";
import { moteurSynchronisation } from "./synchronisation";

/** Loads the storage and the stores; a storage failure is reported by `stockage.etat` and the
 * stores then start empty, in memory. Call once, before anything reads or changes a store. */
export async function demarrerStores(): Promise<void> {
  brancherRegistre(registreAffaires);
  brancherSynchronisation(moteurSynchronisation);
  await stockage.ouvrir();
  for (const store of STORES_SYNCHRONISES) {
    await store.persist.rehydrate();
  }
  stockage.ecouterFermeture();
}
