// The storage benchmark's page: real stores over the real storage layer on the browser's
// IndexedDB. The runner (stockage.mjs) drives it through `window.bancStockage`.
import { creerStoreAffaires } from "../../projects/affaires";
import {
  modifierNoeuds,
  nouveauLot,
  nouveauPoste,
  nouvelleLigne,
  RACINE,
  type ArbreMetre,
  type NoeudMetre,
} from "../../takeoff/arbre";
import { creerStoreMetre } from "../metre";
import { Stockage } from "../stockage";

const LOTS = 10;
const POSTES_PAR_LOT = 10;
const LIGNES_PAR_POSTE = 50;

/** A take-off of 10 lots of 10 items of 50 lines: 5,000 lines. */
function arbre(projet: number): ArbreMetre {
  const noeuds: Record<string, NoeudMetre> = {};
  const enfants: Record<string, string[]> = { [RACINE]: [] };
  for (let l = 0; l < LOTS; l += 1) {
    const lot = nouveauLot(`${projet}-l${l}`, RACINE, String(l + 1));
    noeuds[lot.id] = { ...lot, designation: `Lot ${l + 1}` };
    enfants[RACINE]?.push(lot.id);
    enfants[lot.id] = [];
    for (let p = 0; p < POSTES_PAR_LOT; p += 1) {
      const poste = nouveauPoste(`${lot.id}-p${p}`, lot.id, `${l + 1}.${p + 1}`);
      noeuds[poste.id] = { ...poste, designation: "Béton dosé à 350 kg/m³", unite: "m3" };
      enfants[lot.id]?.push(poste.id);
      enfants[poste.id] = [];
      for (let g = 0; g < LIGNES_PAR_POSTE; g += 1) {
        const ligne = nouvelleLigne(`${poste.id}-g${g}`, poste.id);
        noeuds[ligne.id] = { ...ligne, designation: `Axe ${g}`, longueur: "4.25", largeur: "0.2" };
        enfants[poste.id]?.push(ligne.id);
      }
    }
  }
  return { noeuds, enfants };
}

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
      entreprise.metre.getState().initialiser(id, arbre(p));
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
