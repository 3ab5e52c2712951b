import { IDBFactory, IDBKeyRange, IDBObjectStore } from "fake-indexeddb";
import { afterEach, describe, expect, it, vi } from "vitest";
import { suivreCopie } from "./derivations";
import { seauDe } from "./parties";
import { Stockage } from "./stockage";

const CLE = "korvane.metre.prototype";
const enveloppe = (metres: Record<string, unknown>) => ({ state: { metres }, version: 0 });

async function ouvert(fabrique: IDBFactory): Promise<Stockage> {
  const stockage = new Stockage();
  await stockage.ouvrir(fabrique, IDBKeyRange);
  return stockage;
}

/** Every put and delete that reaches IndexedDB, as [operation, object store, key]. */
function espionner() {
  const put = vi.spyOn(IDBObjectStore.prototype, "put");
  const suppression = vi.spyOn(IDBObjectStore.prototype, "delete");
  return (): unknown[] => [
    ...put.mock.calls.map(
      ([, cle], rang) =>
        ["put", (put.mock.contexts[rang] as IDBObjectStore | undefined)?.name, cle] as const,
    ),
    ...suppression.mock.calls.map(
      ([cle], rang) =>
        [
          "delete",
          (suppression.mock.contexts[rang] as IDBObjectStore | undefined)?.name,
          cle,
        ] as const,
    ),
  ];
}

/** The records an earlier run left, read directly. */
function baseDirecte(fabrique: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resoudre) => {
    const demande = fabrique.open("korvane", 1);
    demande.onsuccess = () => {
      resoudre(demande.result);
    };
  });
}

/** Every key held: the projects' records, then the texts. */
async function records(fabrique: IDBFactory): Promise<IDBValidKey[]> {
  const base = await baseDirecte(fabrique);
  const transaction = base.transaction(["morceaux", "textes"]);
  const lire = (magasin: string) =>
    new Promise<IDBValidKey[]>((resoudre) => {
      const demande = transaction.objectStore(magasin).getAllKeys();
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
    });
  const cles = [...(await lire("morceaux")), ...(await lire("textes"))];
  base.close();
  return cles;
}

async function poserRecord(fabrique: IDBFactory, magasin: string, cle: IDBValidKey, texte: string) {
  const base = await baseDirecte(fabrique);
  const transaction = base.transaction(magasin, "readwrite");
  transaction.objectStore(magasin).put(texte, cle);
  await new Promise((resoudre) => (transaction.oncomplete = resoudre));
  base.close();
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe("storage written through to IndexedDB", () => {
  it("finds at the next start what was written, texts and split envelopes alike", async () => {
    const fabrique = new IDBFactory();
    const premier = await ouvert(fabrique);
    premier.ecrire("korvane.synchro.connus", "[]");
    premier.ecrireEnveloppe(CLE, enveloppe({ a: { n: 1 }, b: { n: 2 } }), ["metres"]);
    await premier.attendreEcritures();

    const second = await ouvert(fabrique);
    expect(second.lire("korvane.synchro.connus")).toBe("[]");
    expect(second.lireEnveloppe(CLE)).toEqual(enveloppe({ a: { n: 1 }, b: { n: 2 } }));
    expect(JSON.parse(second.lire(CLE) ?? "")).toEqual(enveloppe({ a: { n: 1 }, b: { n: 2 } }));
  });

  it("finds an edit at the next start even when the window closed without waiting", async () => {
    const fabrique = new IDBFactory();
    const premier = await ouvert(fabrique);
    premier.ecrireEnveloppe(CLE, enveloppe({ a: { n: 1 } }), ["metres"]);
    await Promise.resolve();
    const second = await ouvert(fabrique);
    expect(second.lireEnveloppe(CLE)).toEqual(enveloppe({ a: { n: 1 } }));
  });

  it("writes only the project whose entry changed, and removes a deleted project", async () => {
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    const a = { n: 1 };
    const b = { n: 2 };
    stockage.ecrireEnveloppe(CLE, enveloppe({ a, b }), ["metres"]);
    await stockage.attendreEcritures();
    const ecritures = espionner();
    stockage.ecrireEnveloppe(CLE, enveloppe({ a, b: { n: 3 } }), ["metres"]);
    await stockage.attendreEcritures();
    expect(ecritures()).toEqual([["put", "morceaux", [CLE, "metres", "b"]]]);

    stockage.ecrireEnveloppe(CLE, enveloppe({ a }), ["metres"]);
    await stockage.attendreEcritures();
    expect(await records(fabrique)).toEqual([[CLE, "metres", "a"], CLE]);
    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a }));
  });

  it("in a page, sends writes once it is idle, or at once when the page is left", async () => {
    const enAttente: (() => void)[] = [];
    vi.stubGlobal("requestIdleCallback", (rappel: () => void) => enAttente.push(rappel));
    vi.resetModules();
    const { Stockage: StockageDePage } = await import("./stockage");
    const stockage = new StockageDePage();
    await stockage.ouvrir(new IDBFactory(), IDBKeyRange);
    const ecritures = espionner();
    stockage.ecrire("a", "1");
    await Promise.resolve();
    expect(ecritures()).toEqual([]);
    for (const rappel of enAttente.splice(0)) rappel();
    expect(ecritures()).toEqual([["put", "textes", "a"]]);

    const fenetre = Object.assign(new EventTarget(), { document: new EventTarget() });
    stockage.ecouterFermeture(fenetre as unknown as Window);
    stockage.ecrire("b", "2");
    fenetre.dispatchEvent(new Event("pagehide"));
    expect(ecritures()).toContainEqual(["put", "textes", "b"]);
    vi.unstubAllGlobals();
  });

  it("removes a store's key with all its entries", async () => {
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: {} }), ["metres"]);
    stockage.retirer(CLE);
    await stockage.attendreEcritures();
    expect(stockage.lire(CLE)).toBeNull();
    expect((await ouvert(fabrique)).cles()).toEqual([]);
  });
});

describe("storage failures", () => {
  it("reports a storage that cannot be opened and keeps working from memory", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const stockage = new Stockage();
    await stockage.ouvrir(null);
    expect(stockage.etat.getState().defaillance).toBe(true);
    stockage.ecrire("korvane.cache.organisation", "org-1");
    expect(stockage.lire("korvane.cache.organisation")).toBe("org-1");
  });

  it("reports a refused write once and writes it again with the next change", async () => {
    const erreurs = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    const refus = vi.spyOn(IDBObjectStore.prototype, "put").mockImplementation(() => {
      throw new DOMException("plein", "QuotaExceededError");
    });
    stockage.ecrire("a", "1");
    await stockage.attendreEcritures();
    stockage.ecrire("b", "2");
    await stockage.attendreEcritures();
    expect(stockage.etat.getState().defaillance).toBe(true);
    expect(erreurs).toHaveBeenCalledTimes(2);

    refus.mockRestore();
    stockage.ecrire("c", "3");
    await stockage.attendreEcritures();
    const relu = await ouvert(fabrique);
    expect(["a", "b", "c"].map((cle) => relu.lire(cle))).toEqual(["1", "2", "3"]);
  });

  it("keeps the projects' entries when the small envelope record is unreadable", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const fabrique = new IDBFactory();
    const premier = await ouvert(fabrique);
    premier.ecrireEnveloppe(CLE, enveloppe({ a: { n: 1 } }), ["metres"]);
    await premier.attendreEcritures();
    await poserRecord(fabrique, "textes", CLE, "{pas du json");

    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual({
      state: { metres: { a: { n: 1 } } },
    });
  });
});

type Noeuds = Record<string, { readonly id: string; readonly longueur: string }>;

/** A take-off's node map of `nombre` lines. */
function noeuds(nombre: number, longueur = "1"): Noeuds {
  return Object.fromEntries(
    Array.from({ length: nombre }, (_, rang) => [
      `l${String(rang)}`,
      { id: `l${String(rang)}`, longueur },
    ]),
  );
}

const arbre = (carte: Noeuds) => ({ noeuds: carte, enfants: { racine: [] } });
const NOEUDS = JSON.stringify(["noeuds"]);

describe("large project entries written by parts", () => {
  it("finds at the next start large maps, nested ones included, and small entries", async () => {
    const fabrique = new IDBFactory();
    const valeurs = {
      metre: arbre(noeuds(2000)),
      situations: {
        reglages: { avance: "10" },
        situations: [
          { id: "s1", cumuls: noeuds(600, "40") },
          { id: "s2", cumuls: noeuds(600, "80"), indices: { BT01: "1.02" } },
        ],
      },
      petite: arbre(noeuds(3)),
    };
    const premier = await ouvert(fabrique);
    premier.ecrireEnveloppe(CLE, enveloppe(valeurs), ["metres"]);
    await premier.attendreEcritures();

    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe(valeurs));
    const cles = await records(fabrique);
    expect(cles).toContainEqual([CLE, "metres", "metre", ""]);
    expect(cles).toContainEqual([
      CLE,
      "metres",
      "situations",
      JSON.stringify(["situations", 1, "cumuls"]),
      0,
    ]);
    expect(cles).toContainEqual([CLE, "metres", "petite"]);
    expect(cles).not.toContainEqual([CLE, "metres", "metre"]);
  });

  it("writes only the bucket holding a changed, added or removed node", async () => {
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    const depart = noeuds(2000);
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: arbre(depart) }), ["metres"]);
    await stockage.attendreEcritures();

    // an edit's copy recorded in the journal, then plain copies
    const copie = suivreCopie(depart, { ...depart });
    copie.ecrire("l7", { id: "l7", longueur: "2" });
    const ajout: Noeuds = { ...copie.carte, l2000: { id: "l2000", longueur: "1" } };
    const retrait = Object.fromEntries(Object.entries(ajout).filter(([id]) => id !== "l5"));
    for (const [carte, id] of [
      [copie.carte, "l7"],
      [ajout, "l2000"],
      [retrait, "l5"],
    ] as const) {
      const ecritures = espionner();
      stockage.ecrireEnveloppe(CLE, enveloppe({ a: arbre(carte) }), ["metres"]);
      await stockage.attendreEcritures();
      expect(ecritures()).toEqual([
        ["put", "morceaux", [CLE, "metres", "a", NOEUDS, seauDe(id, 16)]],
      ]);
      vi.restoreAllMocks();
    }
    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a: arbre(retrait) }));
  });

  it("reads a whole entry an earlier version wrote, then writes it by parts", async () => {
    const fabrique = new IDBFactory();
    const ancien = arbre(noeuds(2000));
    await ouvert(fabrique);
    await poserRecord(fabrique, "morceaux", [CLE, "metres", "a"], JSON.stringify(ancien));
    const stockage = await ouvert(fabrique);
    expect(stockage.lireEnveloppe(CLE)).toEqual({ state: { metres: { a: ancien } } });

    const edite = arbre({ ...ancien.noeuds, l3: { id: "l3", longueur: "9" } });
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: edite }), ["metres"]);
    await stockage.attendreEcritures();
    expect(await records(fabrique)).not.toContainEqual([CLE, "metres", "a"]);
    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a: edite }));
  });

  it("spreads a grown map over more buckets and writes a shrunk one whole, leaving no stale record", async () => {
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    for (const [taille, seaux] of [
      [600, 8],
      [5000, 64],
      [10, 0],
    ] as const) {
      const valeur = arbre(noeuds(taille));
      stockage.ecrireEnveloppe(CLE, enveloppe({ a: valeur }), ["metres"]);
      await stockage.attendreEcritures();
      expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a: valeur }));
      const cles = await records(fabrique);
      expect(cles).toHaveLength(seaux === 0 ? 2 : seaux + 2);
      expect(cles).toContainEqual(seaux === 0 ? [CLE, "metres", "a"] : [CLE, "metres", "a", ""]);
    }
  });
});

describe("large project entries: failures", () => {
  it("reports a refused write of parts and writes the whole entry again with the next change", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const fabrique = new IDBFactory();
    const stockage = await ouvert(fabrique);
    const depart = noeuds(2000);
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: arbre(depart) }), ["metres"]);
    await stockage.attendreEcritures();

    const refus = vi.spyOn(IDBObjectStore.prototype, "put").mockImplementation(() => {
      throw new DOMException("plein", "QuotaExceededError");
    });
    const premiere = { ...depart, l1: { id: "l1", longueur: "5" } };
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: arbre(premiere) }), ["metres"]);
    await stockage.attendreEcritures();
    expect(stockage.etat.getState().defaillance).toBe(true);

    refus.mockRestore();
    const seconde = { ...premiere, l2: { id: "l2", longueur: "6" } };
    stockage.ecrireEnveloppe(CLE, enveloppe({ a: arbre(seconde) }), ["metres"]);
    await stockage.attendreEcritures();
    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a: arbre(seconde) }));
  });

  it("loses only the entries of an unreadable bucket", async () => {
    const erreurs = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const fabrique = new IDBFactory();
    const premier = await ouvert(fabrique);
    const valeur = noeuds(2000);
    premier.ecrireEnveloppe(CLE, enveloppe({ a: arbre(valeur) }), ["metres"]);
    await premier.attendreEcritures();
    const abime = seauDe("l0", 16);
    await poserRecord(fabrique, "morceaux", [CLE, "metres", "a", NOEUDS, abime], "{pas du json");

    const relu = (await ouvert(fabrique)).lireEnveloppe(CLE) as ReturnType<typeof enveloppe>;
    const lus = (relu.state.metres.a as ReturnType<typeof arbre>).noeuds;
    const gardes = Object.keys(valeur).filter((id) => seauDe(id, 16) !== abime);
    expect(Object.keys(lus).sort()).toEqual(gardes.sort());
    expect(erreurs).toHaveBeenCalled();
  });
});
