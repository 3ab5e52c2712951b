import { describe, expect, it, vi } from "vitest";
import { creerClientService } from "./service";
import { creerSession } from "./session";

const moi = (role = "chiffreur", organisationId = "org-1") => ({
  utilisateur: { id: "u1", nom: "Awa Koné", email: "awa@exemple.ci" },
  organisation: { organisationId, nom: "BTP Lagune", role },
  organisations: [{ organisationId, nom: "BTP Lagune", role }],
});

const json = (corps: unknown, status = 200) => new Response(JSON.stringify(corps), { status });

/** A scripted service: each route answers in turn from its list (the last answer repeats). */
function monter(routes: Record<string, (() => Response | Promise<Response>)[]>) {
  const journal: string[] = [];
  let jeton: string | null = null;
  const session = creerSession({
    client: creerClientService({
      base: "",
      jeton: { charger: () => Promise.resolve(), courant: () => jeton },
      fetch: async (adresse, init) => {
        const requete = new Request(`http://service${adresse as string}`, init);
        const route = `${requete.method} ${new URL(requete.url).pathname}`;
        const corps = await requete.text();
        journal.push(`${route} ${requete.headers.get("authorization") ?? "-"} ${corps}`.trim());
        const reponses = routes[route] ?? [() => json({ code: "introuvable" }, 404)];
        const reponse = reponses.length > 1 ? reponses.shift() : reponses[0];
        return reponse ? reponse() : json({}, 500);
      },
    }),
    jeton: {
      charger: () => Promise.resolve(),
      courant: () => jeton,
      enregistrer: (nouveau) => {
        journal.push(`jeton ${nouveau ?? "effacé"}`);
        jeton = nouveau;
        return Promise.resolve();
      },
    },
    synchronisation: {
      demarrer: (organisationId, lectureSeule) => {
        journal.push(`synchro ${organisationId}${lectureSeule ? " lecture seule" : ""}`);
        return Promise.resolve();
      },
      arreter: ({ vider }) => {
        journal.push(`arrêt${vider ? " en vidant" : ""}`);
        return Promise.resolve();
      },
    },
  });
  return { session, journal };
}

describe("session check", () => {
  it("signs in the current user and starts the synchronisation, read-only for a reader", async () => {
    const { session, journal } = monter({ "GET /auth/moi": [() => json(moi("lecteur"))] });
    expect(await session.verifierSession()).toBe(true);
    expect(session.store.getState()).toEqual({ etat: "connecte", moi: moi("lecteur") });
    expect(journal).toEqual(["GET /auth/moi -", "synchro org-1 lecture seule"]);
  });

  it("shares the last check unless forced", async () => {
    const { session, journal } = monter({ "GET /auth/moi": [() => json(moi())] });
    await Promise.all([session.verifierSession(), session.verifierSession()]);
    await session.verifierSession();
    expect(journal.filter((ligne) => ligne.startsWith("GET"))).toHaveLength(1);
    await session.verifierSession(true);
    expect(journal.filter((ligne) => ligne.startsWith("GET"))).toHaveLength(2);
  });

  it.each<[string, () => Response | Promise<Response>]>([
    ["a refusal", () => json({ code: "non_connecte" }, 401)],
    ["no answer", () => Promise.reject(new TypeError("Failed to fetch"))],
    ["an answer of another shape", () => json({ utilisateur: { id: "u1" } })],
    ["an unknown role", () => json(moi("patron"))],
  ])("answers no after %s, without starting the synchronisation", async (_cas, reponse) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { session, journal } = monter({ "GET /auth/moi": [reponse] });
    expect(await session.verifierSession()).toBe(false);
    expect(session.store.getState()).toEqual({ etat: "deconnecte", moi: null });
    expect(journal.some((ligne) => ligne.startsWith("synchro"))).toBe(false);
  });

  it("lets a check that was overtaken answer with the newer one", async () => {
    const liberation: { liberer?: (reponse: Response) => void } = {};
    const lente = new Promise<Response>((resoudre) => {
      liberation.liberer = resoudre;
    });
    const { session } = monter({
      "GET /auth/moi": [() => lente, () => json(moi("admin", "org-2"))],
    });
    const premiere = session.verifierSession();
    expect(await session.verifierSession(true)).toBe(true);
    liberation.liberer?.(json({ code: "non_connecte" }, 401));
    expect(await premiere).toBe(true);
    expect(session.store.getState().moi?.organisation.organisationId).toBe("org-2");
  });
});

describe("sign-in, registration, sign-out and company switch", () => {
  it("signs in, saves the token and checks the session with it", async () => {
    const { session, journal } = monter({
      "POST /auth/connexion": [() => json({ jeton: "t0k" })],
      "GET /auth/moi": [() => json(moi())],
    });
    await session.seConnecter("awa@exemple.ci", "mot de passe 1");
    expect(journal).toEqual([
      'POST /auth/connexion - {"email":"awa@exemple.ci","motDePasse":"mot de passe 1"}',
      "jeton t0k",
      "GET /auth/moi Bearer t0k",
      "synchro org-1",
    ]);
  });

  it("rejects a refused sign-in with the service's code and changes nothing", async () => {
    const { session } = monter({
      "POST /auth/connexion": [() => json({ code: "identifiants_invalides" }, 401)],
    });
    await expect(session.seConnecter("awa@exemple.ci", "faux")).rejects.toMatchObject({
      code: "identifiants_invalides",
    });
    expect(session.store.getState().etat).toBe("inconnu");
  });

  it("rejects a registration whose account cannot be read back with the check's error", async () => {
    const { session } = monter({
      "POST /auth/inscription": [() => json({})],
      "GET /auth/moi": [() => json({ code: "sans_organisation" }, 403)],
    });
    const inscription = {
      nom: "Awa Koné",
      email: "awa@exemple.ci",
      motDePasse: "mot de passe 1",
      organisation: { nom: "BTP Lagune", pays: "CI", devise: "XOF" },
    };
    await expect(session.sInscrire(inscription)).rejects.toMatchObject({
      code: "sans_organisation",
    });
  });

  it("signs out in order, even when the service refuses, and answers no afterwards", async () => {
    const { session, journal } = monter({
      "POST /auth/connexion": [() => json({ jeton: "t0k" })],
      "GET /auth/moi": [() => json(moi())],
      "POST /auth/deconnexion": [() => Promise.reject(new TypeError("Failed to fetch"))],
    });
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await session.seConnecter("awa@exemple.ci", "mot de passe 1");
    journal.length = 0;
    await session.seDeconnecter();
    expect(journal).toEqual([
      "arrêt en vidant",
      "POST /auth/deconnexion Bearer t0k",
      "jeton effacé",
    ]);
    expect(session.store.getState()).toEqual({ etat: "deconnecte", moi: null });
    expect(await session.verifierSession()).toBe(false);
    expect(journal).toHaveLength(3);
  });

  it("switches company and checks again, even when the switch is refused", async () => {
    const { session, journal } = monter({
      "POST /auth/organisation": [() => json({ code: "interne" }, 500)],
      "GET /auth/moi": [() => json(moi("admin", "org-2"))],
    });
    await session.changerEntreprise("org-2");
    expect(journal).toEqual([
      'POST /auth/organisation - {"organisationId":"org-2"}',
      "GET /auth/moi -",
      "synchro org-2",
    ]);
  });

  it("changes the password with the current one and keeps the session", async () => {
    const { session, journal } = monter({
      "POST /auth/mot-de-passe": [
        () => json({ code: "mot_de_passe_incorrect" }, 403),
        () => new Response(null, { status: 204 }),
      ],
    });
    await expect(session.changerMotDePasse("faux", "nouveau mot sûr")).rejects.toMatchObject({
      code: "mot_de_passe_incorrect",
    });
    await session.changerMotDePasse("ancien mot sûr", "nouveau mot sûr");
    expect(journal.at(-1)).toBe(
      'POST /auth/mot-de-passe - {"motDePasse":"ancien mot sûr","nouveauMotDePasse":"nouveau mot sûr"}',
    );
    // the session is not touched: no sign-out, no token change
    expect(journal.some((ligne) => ligne.startsWith("jeton") || ligne.startsWith("arrêt"))).toBe(
      false,
    );
  });
});
