import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { create } from "zustand";
import type { Carte } from "../enregistrements/carte";
import { affaireEnregistree } from "../projects/exemples";
import { liaisonAffaires } from "../projects/liaisonAffaires";
import { liaisonParAffaire, type Liaison } from "./liaisons";
import { listerSauvegardes } from "./sauvegardes";
import { creerClientService } from "../session/service";
import { Stockage } from "../store/stockage";
import { CLE_CONNUS } from "./connus";
import { useSynchro } from "./etat";
import { CLE_ORGANISATION_CACHEE, creerMoteurSynchronisation } from "./synchro";

interface DocumentDouble {
  version: number;
  contenu: unknown;
  instant: number;
}

/** A service holding documents with versions, refusing stale writes with 409 like the real one;
 * it can be cut off, refuse the session, or hold writes until released. */
class ServiceDouble {
  readonly documents = new Map<string, DocumentDouble>();
  readonly ecritures: string[] = [];
  horsLigne = false;
  /** Writes reach the service, then their answer is lost. */
  reponsesPerdues = false;
  sessionRefusee = false;
  /** The company the session works for; a call made for another is refused, as the service
   * refuses it. */
  organisationSession = "org-1";
  readonly organisationsDemandees: (string | null)[] = [];
  retenir = false;
  readonly retenues: (() => void)[] = [];
  #instant = 0;

  ecrire(cle: string, contenu: unknown) {
    const version = (this.documents.get(cle)?.version ?? 0) + 1;
    this.documents.set(cle, { version, contenu, instant: ++this.#instant });
  }

  readonly fetch = async (adresse: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    if (this.horsLigne) throw new TypeError("network");
    const url = new URL(`http://service${adresse as string}`);
    const json = (corps: unknown, status = 200) => new Response(JSON.stringify(corps), { status });
    const organisation =
      (init?.headers as Record<string, string> | undefined)?.["x-korvane-organisation"] ?? null;
    this.organisationsDemandees.push(organisation);
    if (organisation !== this.organisationSession) {
      return json({ code: "organisation_changee" }, 403);
    }
    if (init?.method === "GET") {
      const depuis = Number(url.searchParams.get("depuis") ?? "-1");
      const documents = [...this.documents]
        .filter(([, document]) => document.instant > depuis)
        .map(([cle, { version, contenu }]) => {
          const [type, id] = cle.split("|");
          return { type, cle: id, version, contenu };
        });
      return json({ horodatage: String(this.#instant), documents });
    }
    if (this.sessionRefusee) return json({ code: "non_connecte" }, 401);
    if (this.retenir) await new Promise<void>((suite) => this.retenues.push(suite));
    const [, , type, id] = url.pathname.split("/").map(decodeURIComponent);
    const cle = `${type}|${id}`;
    const corps = JSON.parse(init?.body as string) as { version: number; contenu: unknown };
    this.ecritures.push(`${cle} v${String(corps.version)} ${JSON.stringify(corps.contenu)}`);
    const courant = this.documents.get(cle);
    let reponse: Response;
    if ((courant?.version ?? 0) !== corps.version) {
      const document = courant && { version: courant.version, contenu: courant.contenu };
      reponse = json({ code: "conflit", ...(document ? { document } : {}) }, 409);
    } else {
      this.ecrire(cle, corps.contenu);
      reponse = json({ version: this.documents.get(cle)?.version });
    }
    if (this.reponsesPerdues) throw new TypeError("network");
    return reponse;
  };
}

function storeAffaires() {
  return create<{ affaires: Carte<unknown>; ordre: string[]; vider: () => void }>()((set) => ({
    affaires: {},
    ordre: [],
    vider: () => {
      set({ affaires: {}, ordre: [] });
    },
  }));
}

type StoreAffaires = ReturnType<typeof storeAffaires>;

/** An engine over one store of projects, bound by default as one document of type `affaire`
 * per project, as a device would hold it. */
function monter(
  service = new ServiceDouble(),
  stockage = new Stockage(),
  lier: (store: StoreAffaires) => Liaison = (store) =>
    liaisonParAffaire("affaire", store, "affaires", { lire: (contenu) => contenu }),
) {
  const store = storeAffaires();
  let visible = () => undefined as unknown;
  const moteur = creerMoteurSynchronisation({
    etat: useSynchro,
    client: creerClientService({
      base: "",
      jeton: { charger: () => Promise.resolve(), courant: () => null },
      fetch: service.fetch,
    }),
    stockage,
    liaisons: [lier(store)],
    fermerOnglets: () => undefined,
    ecouterVisibilite: (rappel) => {
      visible = rappel;
      return () => undefined;
    },
  });
  const editer = (id: string, contenu: unknown) => {
    store.setState({ affaires: { ...store.getState().affaires, [id]: contenu } });
  };
  return { moteur, store, service, stockage, editer, devenirVisible: () => visible() };
}

const sauvegardes = (stockage: Stockage) =>
  listerSauvegardes(stockage).map(({ raison, contenu }) => ({ raison, contenu }));

beforeEach(() => {
  vi.useFakeTimers();
  useSynchro.setState({ etat: "inactif", conflits: 0, derniere: null });
});

afterEach(() => {
  vi.useRealTimers();
});

describe("saves", () => {
  it("sends two edits made within a second in one save, one document each", async () => {
    const { moteur, editer, service } = monter();
    await moteur.demarrer("org-1", false);
    editer("a", { nom: "Lycée" });
    await vi.advanceTimersByTimeAsync(600);
    editer("a", { nom: "Lycée de Bouaké" });
    editer("b", { nom: "Pont" });
    await vi.advanceTimersByTimeAsync(999);
    expect(service.ecritures).toEqual([]);
    expect(useSynchro.getState().etat).toBe("enregistrement");
    await vi.advanceTimersByTimeAsync(1);
    expect(service.ecritures).toEqual([
      'affaire|a v0 {"nom":"Lycée de Bouaké"}',
      'affaire|b v0 {"nom":"Pont"}',
    ]);
    expect(useSynchro.getState().etat).toBe("enregistre");
    expect(useSynchro.getState().derniere).not.toBeNull();
  });

  it("sends an edit made during a save in the next save, with the version the first returned", async () => {
    const { moteur, editer, service } = monter();
    await moteur.demarrer("org-1", false);
    editer("a", { nom: "v1" });
    service.retenir = true;
    await vi.advanceTimersByTimeAsync(1000);
    editer("a", { nom: "v2" });
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.ecritures).toEqual([]);
    service.retenir = false;
    service.retenues.forEach((suite) => {
      suite();
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(service.ecritures).toEqual(['affaire|a v0 {"nom":"v1"}', 'affaire|a v1 {"nom":"v2"}']);
    expect(service.documents.get("affaire|a")).toMatchObject({
      version: 2,
      contenu: { nom: "v2" },
    });
  });

  it("writes null for a deleted document at the next save, once", async () => {
    const { moteur, store, service, editer } = monter();
    await moteur.demarrer("org-1", false);
    editer("a", { nom: "Lycée" });
    await moteur.enregistrerMaintenant();
    await vi.advanceTimersByTimeAsync(1000);
    store.setState({ affaires: {} });
    await vi.advanceTimersByTimeAsync(1000);
    store.setState({ affaires: {} });
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.ecritures.slice(1)).toEqual(["affaire|a v1 null"]);
  });

  it("on 409 keeps the service's version on screen and backs the local one up", async () => {
    const cas = [
      {
        titre: "changed elsewhere",
        service: { nom: "collègue" },
        attendu: { nom: "collègue" },
        version: 2,
      },
      { titre: "without document", service: undefined, attendu: undefined, version: 0 },
    ];
    for (const { service: contenuService, attendu, version } of cas) {
      useSynchro.setState({ conflits: 0 });
      const { moteur, store, service, stockage, editer } = monter();
      service.ecrire("affaire|a", { nom: "v1" });
      await moteur.demarrer("org-1", false);
      await vi.advanceTimersByTimeAsync(0);
      if (contenuService) service.ecrire("affaire|a", contenuService);
      else service.documents.delete("affaire|a");
      editer("a", { nom: "local" });
      await vi.advanceTimersByTimeAsync(1000);
      expect(store.getState().affaires.a).toEqual(attendu);
      expect(sauvegardes(stockage)).toEqual([
        { raison: "conflit affaire|a", contenu: { nom: "local" } },
      ]);
      expect(useSynchro.getState().conflits).toBe(1);
      const connus = JSON.parse(stockage.lire(CLE_CONNUS) ?? "") as [string, { version: number }][];
      expect(new Map(connus).get("affaire|a")?.version).toBe(version);
    }
  });

  it("stops writing after a 401 until the session is opened again", async () => {
    const { moteur, service, editer } = monter();
    await moteur.demarrer("org-1", false);
    service.sessionRefusee = true;
    editer("a", { nom: "v1" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(useSynchro.getState().etat).toBe("erreur");
    service.sessionRefusee = false;
    editer("a", { nom: "v2" });
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.ecritures).toEqual([]);
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    expect(service.ecritures).toEqual(['affaire|a v0 {"nom":"v2"}']);
  });

  it("stops and backs up unsaved edits once the session works for another company", async () => {
    const { moteur, service, stockage, editer } = monter();
    await moteur.demarrer("org-1", false);
    editer("a", { nom: "v1" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.ecritures).toHaveLength(1);
    // removed from org-1 or switched in another tab: the service refuses org-1's calls
    service.organisationSession = "org-2";
    editer("a", { nom: "v2" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(useSynchro.getState().etat).toBe("entreprise_changee");
    expect(sauvegardes(stockage)).toEqual([
      { raison: "donnees-locales", contenu: { "affaire|a": { nom: "v2" } } },
    ]);
    editer("a", { nom: "v3" });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(service.ecritures).toHaveLength(1);
    expect(new Set(service.organisationsDemandees)).toEqual(new Set(["org-1"]));
    expect(service.documents.get("affaire|a")?.contenu).toEqual({ nom: "v1" });
  });

  it("saves nothing for a reader", async () => {
    const { moteur, service, editer } = monter();
    await moteur.demarrer("org-1", true);
    editer("a", { nom: "v1" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.ecritures).toEqual([]);
    expect(useSynchro.getState().etat).toBe("lecture_seule");
  });
});

describe("saves and polls in one chain", () => {
  it("a poll during a save waits, so the save cannot send over a colleague's change", async () => {
    const { moteur, store, service, stockage, editer, devenirVisible } = monter();
    service.ecrire("affaire|2", { nom: "v1" });
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    service.ecrire("affaire|2", { nom: "collègue" });
    editer("1", { nom: "nouvelle" });
    editer("2", { nom: "locale" });
    service.retenir = true;
    await vi.advanceTimersByTimeAsync(1000);
    devenirVisible();
    await vi.advanceTimersByTimeAsync(0);
    service.retenir = false;
    service.retenues.forEach((suite) => {
      suite();
    });
    await moteur.enregistrerMaintenant();
    expect(service.documents.get("affaire|2")?.contenu).toEqual({ nom: "collègue" });
    expect(store.getState().affaires["2"]).toEqual({ nom: "collègue" });
    expect(sauvegardes(stockage)).toEqual([
      { raison: "conflit affaire|2", contenu: { nom: "locale" } },
    ]);
  });
});

describe("answers lost after the service wrote", () => {
  it("a later 409 carrying the very content written is no conflict", async () => {
    const { moteur, service, stockage, editer } = monter();
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    service.reponsesPerdues = true;
    editer("a", { nom: "v1" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(useSynchro.getState().etat).toBe("hors_ligne");
    service.reponsesPerdues = false;
    editer("b", { nom: "b1" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.documents.get("affaire|a")).toMatchObject({ version: 1 });
    expect(service.documents.get("affaire|b")?.contenu).toEqual({ nom: "b1" });
    expect(useSynchro.getState()).toMatchObject({ etat: "enregistre", conflits: 0 });
    expect(sauvegardes(stockage)).toEqual([]);
  });

  it("an unconfirmed document edited again and changed by a colleague is backed up at restart", async () => {
    const stockage = new Stockage();
    const premier = monter(new ServiceDouble(), stockage);
    const { service } = premier;
    await premier.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    service.reponsesPerdues = true;
    premier.editer("a", { nom: "v1" });
    await vi.advanceTimersByTimeAsync(1000);
    premier.editer("a", { nom: "v2" });
    await vi.advanceTimersByTimeAsync(1000);
    service.reponsesPerdues = false;
    service.ecrire("affaire|a", { nom: "collègue" });

    const second = monter(service, stockage);
    second.store.setState({ affaires: premier.store.getState().affaires });
    await second.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    expect(second.store.getState().affaires.a).toEqual({ nom: "collègue" });
    expect(sauvegardes(stockage)).toEqual([
      { raison: "conflit affaire|a", contenu: { nom: "v2" } },
    ]);
  });
});

describe("what the stores reshape", () => {
  it("a register order reshaped after a colleague's goes back to the service", async () => {
    const service = new ServiceDouble();
    service.ecrire("affaire|a", affaireEnregistree("a"));
    service.ecrire("affaires-ordre|liste", ["a"]);
    const { moteur, store } = monter(service, new Stockage(), (store) =>
      liaisonAffaires(store as unknown as Parameters<typeof liaisonAffaires>[0]),
    );
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    // the colleague's order misses a project that exists: the register lists it all the same
    service.ecrire("affaires-ordre|liste", []);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(store.getState().ordre).toEqual(["a"]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.documents.get("affaires-ordre|liste")).toMatchObject({
      version: 3,
      contenu: ["a"],
    });
    expect(useSynchro.getState()).toMatchObject({ etat: "enregistre", conflits: 0 });
  });
});

describe("what the stores read", () => {
  it("a document a reader repaired is not written back, even after a restart, until edited", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const service = new ServiceDouble();
    service.ecrire("affaire|a", { nom: 3, etiquette: "bleu" });
    const stockage = new Stockage();
    const lier = (store: StoreAffaires) =>
      liaisonParAffaire("affaire", store, "affaires", {
        lire: (contenu, signaler) => {
          const { nom } = contenu as { nom: unknown };
          if (typeof nom === "string") return contenu;
          signaler("nom illisible");
          return { ...(contenu as object), nom: "" };
        },
      });
    const premier = monter(service, stockage, lier);
    await premier.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(2000);
    expect(premier.store.getState().affaires.a).toEqual({ nom: "", etiquette: "bleu" });
    await premier.moteur.arreter({ vider: false });

    const second = monter(service, stockage, lier);
    second.store.setState({ affaires: premier.store.getState().affaires });
    await second.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(2000);
    expect(service.ecritures).toEqual([]);
    second.editer("a", { nom: "Lycée", etiquette: "bleu" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.ecritures).toEqual(['affaire|a v1 {"etiquette":"bleu","nom":"Lycée"}']);
    expect(sauvegardes(stockage)).toEqual([]);
  });
});

describe("offline work", () => {
  it("marks offline, then sends what waited once a poll reaches the service", async () => {
    const { moteur, service, editer, devenirVisible } = monter();
    await moteur.demarrer("org-1", false);
    service.horsLigne = true;
    editer("a", { nom: "hors ligne" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(useSynchro.getState().etat).toBe("hors_ligne");
    service.horsLigne = false;
    devenirVisible();
    await vi.advanceTimersByTimeAsync(0);
    expect(service.documents.get("affaire|a")?.contenu).toEqual({ nom: "hors ligne" });
    expect(useSynchro.getState().etat).toBe("enregistre");
  });

  it.each([
    { titre: "uploads it when nobody changed the document", collegue: false },
    { titre: "backs it up when a colleague changed it", collegue: true },
  ])("restarting after an offline edit $titre", async ({ collegue }) => {
    const stockage = new Stockage();
    const premier = monter(new ServiceDouble(), stockage);
    const { service } = premier;
    premier.editer("a", { nom: "v1" });
    await premier.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    service.horsLigne = true;
    premier.editer("a", { nom: "hors ligne" });
    await vi.advanceTimersByTimeAsync(1000);
    if (collegue) service.ecrire("affaire|a", { nom: "collègue" });
    service.horsLigne = false;

    // a new window over the same device storage
    const second = monter(service, stockage);
    second.store.setState({ affaires: premier.store.getState().affaires });
    await second.moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    const attendu = collegue ? { nom: "collègue" } : { nom: "hors ligne" };
    expect(second.store.getState().affaires.a).toEqual(attendu);
    expect(service.documents.get("affaire|a")?.contenu).toEqual(attendu);
    expect(sauvegardes(stockage)).toEqual(
      collegue ? [{ raison: "conflit affaire|a", contenu: { nom: "hors ligne" } }] : [],
    );
  });

  it("brings in a colleague's change at the next poll and backs up an unsaved local one", async () => {
    const { moteur, store, service, stockage, editer } = monter();
    service.ecrire("affaire|a", { nom: "v1" });
    service.ecrire("affaire|b", { nom: "b1" });
    await moteur.demarrer("org-1", false);
    editer("c", { nom: "c1" });
    await vi.advanceTimersByTimeAsync(1000);
    service.ecrire("affaire|a", { nom: "collègue" });
    service.ecrire("affaire|b", { nom: "b2" });
    service.horsLigne = true;
    editer("a", { nom: "local" });
    editer("c", { nom: "c2" });
    await vi.advanceTimersByTimeAsync(1000);
    service.horsLigne = false;
    await vi.advanceTimersByTimeAsync(18_000);
    // its own earlier write comes back from the service and must not undo the pending edit
    expect(store.getState().affaires).toEqual({
      a: { nom: "collègue" },
      b: { nom: "b2" },
      c: { nom: "c2" },
    });
    expect(sauvegardes(stockage)).toEqual([
      { raison: "conflit affaire|a", contenu: { nom: "local" } },
    ]);
  });
});

describe("first load and stop", () => {
  it.each([
    { titre: "a device that never synchronised uploads to an empty company", service: false },
    { titre: "a device that never synchronised backs up before a company's data", service: true },
  ])("$titre", async ({ service: aDesDocuments }) => {
    const { moteur, store, service, stockage, editer } = monter();
    if (aDesDocuments) service.ecrire("affaire|x", { nom: "entreprise" });
    editer("a", { nom: "à moi" });
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    if (aDesDocuments) {
      expect(store.getState().affaires).toEqual({ x: { nom: "entreprise" } });
      expect(sauvegardes(stockage)).toEqual([
        { raison: "donnees-locales", contenu: { "affaire|a": { nom: "à moi" } } },
      ]);
    } else {
      expect(service.documents.get("affaire|a")?.contenu).toEqual({ nom: "à moi" });
    }
    expect(stockage.lire(CLE_ORGANISATION_CACHEE)).toBe("org-1");
  });

  it("reads a known map saved with canonical texts as fingerprints", async () => {
    const { moteur, store, service, stockage, editer } = monter();
    service.ecrire("affaire|a", { nom: "v1" });
    service.ecrire("affaire|a", { nom: "collègue" });
    stockage.ecrire(CLE_ORGANISATION_CACHEE, "org-1");
    const connus = [["affaire|a", { version: 1, empreinte: '{"nom":"v1"}' }]];
    stockage.ecrire(CLE_CONNUS, JSON.stringify(connus));
    editer("a", { nom: "v1" });
    await moteur.demarrer("org-1", false);
    await vi.advanceTimersByTimeAsync(0);
    // unchanged here since that exchange: the colleague's version comes in, nothing is set aside
    expect(store.getState().affaires.a).toEqual({ nom: "collègue" });
    expect(sauvegardes(stockage)).toEqual([]);
  });

  it("empties a failed first load of another company's data, backing it up", async () => {
    const { moteur, store, service, stockage, editer } = monter();
    stockage.ecrire(CLE_ORGANISATION_CACHEE, "org-0");
    editer("a", { nom: "org-0" });
    service.horsLigne = true;
    await moteur.demarrer("org-1", false);
    expect(store.getState().affaires).toEqual({});
    expect(sauvegardes(stockage)).toHaveLength(1);
    expect(useSynchro.getState().etat).toBe("hors_ligne");
  });

  it("signing out sends pending edits, or backs them up when it cannot, then empties", async () => {
    for (const { horsLigne, chargementEchoue } of [
      { horsLigne: false, chargementEchoue: false },
      { horsLigne: true, chargementEchoue: false },
      { horsLigne: true, chargementEchoue: true },
    ]) {
      const { moteur, store, service, stockage, editer } = monter();
      stockage.ecrire(CLE_ORGANISATION_CACHEE, "org-1");
      service.horsLigne = chargementEchoue;
      await moteur.demarrer("org-1", false);
      editer("a", { nom: "juste avant" });
      service.horsLigne = horsLigne;
      await moteur.arreter({ vider: true });
      expect(service.documents.has("affaire|a")).toBe(!horsLigne);
      expect(sauvegardes(stockage)).toEqual(
        horsLigne
          ? [{ raison: "donnees-locales", contenu: { "affaire|a": { nom: "juste avant" } } }]
          : [],
      );
      expect(store.getState().affaires).toEqual({});
      expect(stockage.lire(CLE_ORGANISATION_CACHEE)).toBe("aucune");
      expect(stockage.lire(CLE_CONNUS)).toBeNull();
      expect(useSynchro.getState().etat).toBe("inactif");
    }
  });
});
