// The storage benchmark's page: real stores over the real storage layer on the browser's
// IndexedDB. The runner (stockage.mjs) drives it through `window.bancStockage`.
import { creerStoreAffaires } from "../../projects/affaires";
import { modifierNoeuds } from "../../takeoff/arbre";
import { creerStoreMetre } from "../../takeoff/metre";
import { Stockage } from "../../store/stockage";
import { arbreReference } from "./arbreReference";

function supprimerBase(): Promise<void> {
  return new Promise((resoudre, rejeter) => {
    const demande = indexedDB.deleteDatabase("korvane");
    demande.onsuccess = () => {
      resoudre();
    };
    demande.onerror = () => {
      rejeter(demande.error ?? new Error("suppression"));
    };
  });
}

async function monter() {
  const stockage = new Stockage();
  await stockage.ouvrir();
  let n = 0;
  const affaires = creerStoreAffaires({
    stockage,
    maintenant: () => new Date().toISOString(),
    nouvelId: () => `affaire-${n++}`,
  });
  const metre = creerStoreMetre(stockage, affaires.getState());
  await affaires.persist.rehydrate();
  await metre.persist.rehydrate();
  return { stockage, affaires, metre };
}

let entreprise: Awaited<ReturnType<typeof monter>> | undefined;
let valeur = 0;

/** One recorded take-off edit: a line's length in the first project. */
function editer(): void {
  if (!entreprise) throw new Error("entreprise absente");
  valeur += 1;
  const longueur = `${4 + valeur / 1000}`;
  entreprise.metre
    .getState()
    .appliquer("affaire-0", (avant) =>
      modifierNoeuds(avant, [{ id: "0-l0-p0-g0", champs: { longueur } }]),
    );
}

const banc = {
  /** A fresh company of that many projects, written to IndexedDB. */
  async preparer(projets: number): Promise<void> {
    entreprise = undefined;
    await supprimerBase();
    entreprise = await monter();
    for (let p = 0; p < projets; p += 1) {
      const id = entreprise.affaires.getState().creer({
        nom: `Affaire ${p}`,
        client: null,
        pays: "CI",
        devise: "XOF",
        dateLimiteRemise: null,
      });
      entreprise.metre.getState().initialiser(id, arbreReference(p));
      if (p % 10 === 9) await entreprise.stockage.attendreEcritures();
    }
    await entreprise.stockage.attendreEcritures();
  },

  /** Milliseconds of each edit: on the page's thread (the change, its serialisation and the
   * write handed to IndexedDB), and until IndexedDB confirms the write. */
  async mesurerEditions(repetitions: number): Promise<{ page: number; confirmee: number }[]> {
    const durees: { page: number; confirmee: number }[] = [];
    for (let r = 0; r < repetitions; r += 1) {
      const debut = performance.now();
      editer();
      const ecriture = entreprise?.stockage.attendreEcritures();
      const page = performance.now() - debut;
      await ecriture;
      durees.push({ page, confirmee: performance.now() - debut });
    }
    return durees;
  },

  /** Milliseconds to load the storage and the stores, as at start-up. */
  async mesurerChargement(): Promise<{ ms: number; projets: number }> {
    entreprise = undefined;
    const debut = performance.now();
    const charge = await monter();
    const ms = performance.now() - debut;
    return { ms, projets: Object.keys(charge.metre.getState().metres).length };
  },

  /** An edit whose page closes right after: nothing waits for the write. */
  editerSansAttendre(): string {
    editer();
    return `${4 + valeur / 1000}`;
  },

  /** The first line's length as found at this start. */
  async relire(): Promise<string | undefined> {
    const { metre } = await monter();
    const ligne = metre.getState().metres["affaire-0"]?.noeuds["0-l0-p0-g0"];
    return ligne?.type === "ligne" ? ligne.longueur : undefined;
  },
};

declare global {
  interface Window {
    bancStockage: typeof banc;
  }
}

window.bancStockage = banc;
