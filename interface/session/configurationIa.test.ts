import { describe, expect, it } from "vitest";
import {
  BASE_URL_PAR_DEFAUT,
  CLE_STOCKAGE_IA,
  creerConfigurationIa,
  MODELE_PAR_DEFAUT,
  normaliserConfigurationIa,
} from "./configurationIa";
import type { CommandeHote, PontHote } from "./hote";

const DEFAUTS = {
  fournisseur: "gemini",
  modele: MODELE_PAR_DEFAUT,
  cle: "",
  baseUrl: BASE_URL_PAR_DEFAUT,
};

function stockageMemoire(initial: Record<string, string> = {}) {
  const textes = new Map(Object.entries(initial));
  return {
    textes,
    lire: (cle: string) => textes.get(cle) ?? null,
    ecrire: (cle: string, texte: string) => {
      textes.set(cle, texte);
    },
  };
}

/** A host answering each command from a table (a function may throw to fail), with a log. */
function hote(reponses: Partial<Record<CommandeHote, () => unknown>> = {}) {
  const appels: string[] = [];
  const pont: PontHote = {
    appeler: (commande, args) => {
      appels.push(args === undefined ? commande : `${commande} ${JSON.stringify(args)}`);
      try {
        return Promise.resolve(reponses[commande]?.() ?? null);
      } catch (erreur) {
        return Promise.reject(erreur as Error);
      }
    },
  };
  return { pont, appels };
}

describe("normaliserConfigurationIa", () => {
  it.each([
    ["nothing", undefined, DEFAUTS],
    ["an empty object", {}, DEFAUTS],
    ["a list", ["openai"], DEFAUTS],
    ["a text", "openai", DEFAUTS],
    [
      "valid fields, trimmed",
      {
        fournisseur: "anthropic",
        modele: "  claude-x ",
        cle: " k ",
        baseUrl: " https://ia.exemple/v1 ",
      },
      {
        fournisseur: "anthropic",
        modele: "claude-x",
        cle: " k ",
        baseUrl: "https://ia.exemple/v1",
      },
    ],
    [
      "unknown or ill-typed fields",
      { fournisseur: "mistral", modele: "   ", cle: 12, baseUrl: null },
      DEFAUTS,
    ],
    [
      "the OpenAI-compatible protocol",
      { fournisseur: "openai" },
      { ...DEFAUTS, fournisseur: "openai" },
    ],
  ])("normalises %s", (_cas, valeur, attendu) => {
    expect(normaliserConfigurationIa(valeur)).toEqual(attendu);
  });
});

describe("creerConfigurationIa", () => {
  it("starts from local storage, loaded in a browser and not yet in the host", () => {
    const stockage = stockageMemoire({
      [CLE_STOCKAGE_IA]: JSON.stringify({ fournisseur: "openai", modele: "gpt", cle: "" }),
    });
    const navigateur = creerConfigurationIa({ pont: null, stockage });
    expect(navigateur.store.getState()).toEqual({
      ...DEFAUTS,
      fournisseur: "openai",
      modele: "gpt",
      charge: true,
    });
    const dansHote = creerConfigurationIa({ pont: hote().pont, stockage });
    expect(dansHote.store.getState().charge).toBe(false);
    const illisible = creerConfigurationIa({
      pont: null,
      stockage: stockageMemoire({ [CLE_STOCKAGE_IA]: "{pas du json" }),
    });
    expect(illisible.store.getState()).toEqual({ ...DEFAUTS, charge: true });
  });

  it.each([
    ["{}", () => "{}", DEFAUTS],
    [
      "a saved record",
      () => JSON.stringify({ fournisseur: "anthropic", modele: "m", cle: "sk-1" }),
      { ...DEFAUTS, fournisseur: "anthropic", modele: "m", cle: "sk-1" },
    ],
    ["no item", () => null, { ...DEFAUTS, modele: "local" }],
    ["invalid JSON", () => "{cle:", { ...DEFAUTS, modele: "local" }],
    [
      "a failed read",
      () => {
        throw new Error("trousseau verrouillé");
      },
      { ...DEFAUTS, modele: "local" },
    ],
  ])("after reading %s from the host, is loaded", async (_cas, lire, attendu) => {
    const stockage = stockageMemoire({ [CLE_STOCKAGE_IA]: JSON.stringify({ modele: "local" }) });
    const { pont, appels } = hote({ ia_lire: lire });
    const configuration = creerConfigurationIa({ pont, stockage });
    await Promise.all([configuration.charger(), configuration.charger()]);
    await configuration.charger();
    expect(configuration.store.getState()).toEqual({ ...attendu, charge: true });
    expect(appels).toEqual(["ia_lire"]);
  });

  it("in the host, stores the whole record and keeps local storage without the key", async () => {
    const stockage = stockageMemoire();
    const { pont, appels } = hote();
    const configuration = creerConfigurationIa({ pont, stockage });
    await configuration.modifier({ fournisseur: "openai", cle: "sk-secret" });
    const enregistre = { ...DEFAUTS, fournisseur: "openai", cle: "sk-secret" };
    expect(appels).toEqual([`ia_ecrire ${JSON.stringify({ config: JSON.stringify(enregistre) })}`]);
    expect(JSON.parse(stockage.lire(CLE_STOCKAGE_IA) ?? "")).toEqual({ ...enregistre, cle: "" });

    await configuration.modifier({ modele: "gpt-mini", cle: "" });
    expect(appels.at(-1)).toBe("ia_effacer");
    expect(JSON.parse(stockage.lire(CLE_STOCKAGE_IA) ?? "")).toEqual({
      ...DEFAUTS,
      fournisseur: "openai",
      modele: "gpt-mini",
    });
    expect(configuration.store.getState().cle).toBe("");
  });

  it("keeps its values in memory when the host or the storage fails", async () => {
    const echec = () => {
      throw new Error("refusé");
    };
    const { pont } = hote({ ia_ecrire: echec, ia_effacer: echec });
    const configuration = creerConfigurationIa({
      pont,
      stockage: { lire: () => null, ecrire: echec },
    });
    await configuration.modifier({ cle: "sk-1" });
    expect(configuration.store.getState().cle).toBe("sk-1");
    await configuration.effacerCle();
    expect(configuration.store.getState().cle).toBe("");
  });

  it("in a browser, keeps the key in memory only", async () => {
    const stockage = stockageMemoire();
    const configuration = creerConfigurationIa({ pont: null, stockage });
    await configuration.modifier({ cle: "sk-page" });
    expect(configuration.store.getState().cle).toBe("sk-page");
    expect(stockage.lire(CLE_STOCKAGE_IA)).not.toContain("sk-page");
    expect(JSON.parse(stockage.lire(CLE_STOCKAGE_IA) ?? "")).toEqual(DEFAUTS);
  });

  it("lets a change made during the host's read win over what the read finds", async () => {
    let repondre: (valeur: unknown) => void = () => undefined;
    const pont: PontHote = {
      appeler: (commande) =>
        commande === "ia_lire"
          ? new Promise((resoudre) => (repondre = resoudre))
          : Promise.resolve(null),
    };
    const configuration = creerConfigurationIa({ pont, stockage: stockageMemoire() });
    const lecture = configuration.charger();
    await configuration.modifier({ cle: "sk-nouvelle" });
    repondre(JSON.stringify({ cle: "sk-ancienne" }));
    await lecture;
    expect(configuration.store.getState()).toMatchObject({ cle: "sk-nouvelle", charge: true });
  });

  it("takes local storage again once start-up has loaded it", () => {
    const stockage = stockageMemoire();
    const configuration = creerConfigurationIa({ pont: null, stockage });
    stockage.ecrire(CLE_STOCKAGE_IA, JSON.stringify({ fournisseur: "anthropic" }));
    configuration.relireStockage();
    expect(configuration.store.getState()).toEqual({
      ...DEFAUTS,
      fournisseur: "anthropic",
      charge: true,
    });
  });
});
