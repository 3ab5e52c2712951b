import { describe, expect, it, vi } from "vitest";
import { adresseService, CorpsJson, creerClientService, ErreurService } from "./service";

type Repondre = (requete: Request) => Response | Promise<Response>;

function client(repondre: Repondre, jeton: string | null = null) {
  const requetes: Request[] = [];
  const charger = vi.fn(() => Promise.resolve());
  const service = creerClientService({
    base: "http://service/api",
    jeton: { charger, courant: () => jeton },
    fetch: (adresse, init) => {
      const requete = new Request(adresse, init);
      requetes.push(requete);
      return Promise.resolve(repondre(requete));
    },
  });
  return { service, requetes, charger };
}

const json = (corps: unknown, status = 200) =>
  new Response(JSON.stringify(corps), { status, headers: { "content-type": "application/json" } });

describe("calls to the service", () => {
  it("sends JSON with the token and cookies, and reads the JSON answer", async () => {
    const { service, requetes, charger } = client(() => json({ version: 3 }), "t0k");
    const reponse = await service.appeler("PUT", "/documents/metre/a%20b", {
      corps: { version: 2 },
    });
    const [requete] = requetes;
    expect(reponse).toEqual({ version: 3 });
    expect(charger).toHaveBeenCalledOnce();
    expect(requete?.url).toBe("http://service/api/documents/metre/a%20b");
    expect(requete?.headers.get("authorization")).toBe("Bearer t0k");
    expect(requete?.headers.get("content-type")).toBe("application/json");
    expect(requete?.credentials).toBe("include");
    expect(await requete?.json()).toEqual({ version: 2 });
  });

  it("sends a body already written as JSON text as it stands", async () => {
    const { service, requetes } = client(() => json({ version: 1 }));
    const texte = '{"version":0,"contenu":{"b":1,"a":"x"}}';
    await service.appeler("PUT", "/documents/metre/a", { corps: new CorpsJson(texte) });
    expect(requetes[0]?.headers.get("content-type")).toBe("application/json");
    expect(await requetes[0]?.text()).toBe(texte);
  });

  it("sends an anonymous call without token nor cookies, and a call without body untyped", async () => {
    const { service, requetes, charger } = client(() => new Response(null, { status: 204 }), "t0k");
    expect(await service.appeler("GET", "/ia", { anonyme: true })).toBeUndefined();
    expect(charger).not.toHaveBeenCalled();
    expect(requetes[0]?.headers.get("authorization")).toBeNull();
    expect(requetes[0]?.headers.get("content-type")).toBeNull();
    expect(requetes[0]?.credentials).toBe("omit");
  });

  it.each<[string, Repondre, Partial<ErreurService>]>([
    [
      "a refusal carries the body's code and field",
      () => json({ code: "demande_invalide", champ: "organisation.nom" }, 400),
      { code: "demande_invalide", champ: "organisation.nom", statut: 400 },
    ],
    [
      "a refusal without code is internal",
      () => json({ message: "non" }, 500),
      { code: "interne", statut: 500 },
    ],
    [
      "a refusal with a body that is not JSON is internal",
      () => new Response("<html>", { status: 502 }),
      { code: "interne" },
    ],
    [
      "an unreadable success is internal",
      () => new Response("<html>", { status: 200 }),
      { code: "interne" },
    ],
    [
      "no answer is a network failure",
      () => Promise.reject(new TypeError("Failed to fetch")),
      { code: "reseau", statut: undefined },
    ],
  ])("%s", async (_cas, repondre, attendu) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { service } = client(repondre);
    const echec = await service
      .appeler("POST", "/auth/connexion")
      .catch((erreur: unknown) => erreur);
    expect(echec).toBeInstanceOf(ErreurService);
    expect(echec).toMatchObject(attendu);
  });
});

describe("address of the service", () => {
  it("is the page's own /api in a browser and the configured service inside the host", () => {
    expect(adresseService({})).toBe("/api");
    const korvanePont = { postMessage: () => Promise.resolve(null) };
    expect(adresseService({ korvanePont })).toBe("http://127.0.0.1:8080/api");
  });
});
