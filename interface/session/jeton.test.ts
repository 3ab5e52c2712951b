import { describe, expect, it, vi } from "vitest";
import type { CommandeHote, PontHote } from "./hote";
import { creerCacheJeton } from "./jeton";

/** A host whose answers are settled by the test, with a log of the commands received. */
function hoteManuel() {
  const appels: [CommandeHote, Readonly<Record<string, string>> | undefined][] = [];
  const attentes: { resoudre: (valeur: unknown) => void; rejeter: (erreur: unknown) => void }[] =
    [];
  const pont: PontHote = {
    appeler: (commande, args) => {
      appels.push([commande, args]);
      return new Promise((resoudre, rejeter) => attentes.push({ resoudre, rejeter }));
    },
  };
  return { pont, appels, attentes };
}

describe("creerCacheJeton", () => {
  it("holds no token and calls nothing in a browser", async () => {
    const cache = creerCacheJeton(null);
    await cache.charger();
    await cache.enregistrer("jeton");
    expect(cache.courant()).toBeNull();
  });

  it("reads the secret store once for every caller waiting on the first read", async () => {
    const { pont, appels, attentes } = hoteManuel();
    const cache = creerCacheJeton(pont);
    const premiers = [cache.charger(), cache.charger(), cache.charger()];
    expect(appels).toEqual([["jeton_lire", undefined]]);
    attentes[0]?.resoudre("jeton-7f3");
    await Promise.all(premiers);
    await cache.charger();
    expect(cache.courant()).toBe("jeton-7f3");
    expect(appels).toHaveLength(1);
  });

  it.each([
    ["no item", (a: ReturnType<typeof hoteManuel>) => a.attentes[0]?.resoudre(null)],
    ["a value that is not text", (a: ReturnType<typeof hoteManuel>) => a.attentes[0]?.resoudre(42)],
    ["a failed read", (a: ReturnType<typeof hoteManuel>) => a.attentes[0]?.rejeter("D-Bus")],
  ])("leaves no token after %s", async (_cas, repondre) => {
    const hote = hoteManuel();
    const cache = creerCacheJeton(hote.pont);
    const chargement = cache.charger();
    repondre(hote);
    await expect(chargement).resolves.toBeUndefined();
    expect(cache.courant()).toBeNull();
  });

  it("keeps a saved token at once, writes it, and erases it with null", async () => {
    const { pont, appels, attentes } = hoteManuel();
    const cache = creerCacheJeton(pont);
    const ecriture = cache.enregistrer("jeton-neuf");
    expect(cache.courant()).toBe("jeton-neuf");
    attentes[0]?.rejeter("trousseau verrouillé");
    await expect(ecriture).resolves.toBeUndefined();
    expect(cache.courant()).toBe("jeton-neuf");

    const effacement = cache.enregistrer(null);
    expect(cache.courant()).toBeNull();
    attentes[1]?.resoudre(null);
    await effacement;
    await cache.charger();
    expect(appels).toEqual([
      ["jeton_ecrire", { jeton: "jeton-neuf" }],
      ["jeton_effacer", undefined],
    ]);
  });

  it("lets a token saved during the first read win over what the read finds", async () => {
    const { pont, attentes } = hoteManuel();
    const cache = creerCacheJeton(pont);
    const chargement = cache.charger();
    void cache.enregistrer("jeton-connexion");
    attentes[0]?.resoudre("jeton-ancien");
    await chargement;
    expect(cache.courant()).toBe("jeton-connexion");
  });
});

it("does not call the host before a token is needed", () => {
  const appeler = vi.fn();
  creerCacheJeton({ appeler });
  expect(appeler).not.toHaveBeenCalled();
});
