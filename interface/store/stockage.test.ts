import { IDBFactory, IDBObjectStore } from "fake-indexeddb";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Stockage } from "./stockage";

const CLE = "korvane.metre.prototype";
const enveloppe = (metres: Record<string, unknown>) => ({ state: { metres }, version: 0 });

async function ouvert(fabrique: IDBFactory): Promise<Stockage> {
  const stockage = new Stockage();
  await stockage.ouvrir(fabrique);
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
    let ecritures = espionner();
    stockage.ecrireEnveloppe(CLE, enveloppe({ a, b: { n: 3 } }), ["metres"]);
    await stockage.attendreEcritures();
    expect(ecritures()).toEqual([["put", "morceaux", [CLE, "metres", "b"]]]);

    vi.restoreAllMocks();
    ecritures = espionner();
    stockage.ecrireEnveloppe(CLE, enveloppe({ a }), ["metres"]);
    await stockage.attendreEcritures();
    expect(ecritures()).toEqual([["delete", "morceaux", [CLE, "metres", "b"]]]);
    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual(enveloppe({ a }));
  });

  it("in a page, sends writes once it is idle, or at once when the page is left", async () => {
    const enAttente: (() => void)[] = [];
    vi.stubGlobal("requestIdleCallback", (rappel: () => void) => enAttente.push(rappel));
    vi.resetModules();
    const { Stockage: StockageDePage } = await import("./stockage");
    const stockage = new StockageDePage();
    await stockage.ouvrir(new IDBFactory());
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
    const base = await new Promise<IDBDatabase>((resoudre) => {
      const demande = fabrique.open("korvane", 1);
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
    });
    const transaction = base.transaction("textes", "readwrite");
    transaction.objectStore("textes").put("{pas du json", CLE);
    await new Promise((resoudre) => (transaction.oncomplete = resoudre));
    base.close();

    expect((await ouvert(fabrique)).lireEnveloppe(CLE)).toEqual({
      state: { metres: { a: { n: 1 } } },
    });
  });
});
