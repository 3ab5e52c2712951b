// The core's WebAssembly module is part of start-up: the page draws nothing until it has been
// fetched and instantiated, on any route; a figure it computes reaches the overview.
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee, type FenetreEssai } from "./session";

const env = environnementE2e();

it("loads the core's WebAssembly module before drawing, on any route", async () => {
  const page = await env.navigateur.newPage();
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  for (const route of ["/", "/affaires/profonde/metre"]) {
    const module = page.waitForResponse((reponse) => reponse.url().endsWith(".wasm"));
    await page.goto(env.service.adresse + route);
    expect((await module).status()).toBe(200);
    await expect
      .poll(() => page.getByRole("heading", { level: 1 }).textContent())
      .toBe("Connexion");
  }
  expect(erreurs).toEqual([]);
});

it("shows on the overview the next step the core computes from the stored take-off", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Nouvelle affaire" }).first().click();
  const formulaire = page.getByRole("dialog", { name: "Nouvelle affaire" });
  await formulaire.getByLabel("Nom de l'affaire").fill("Dispensaire de Séguéla");
  await formulaire.getByRole("button", { name: "Créer l'affaire" }).click();
  await page.waitForURL(/\/metre$/);
  const id = new URL(page.url()).pathname.split("/")[2] ?? "";
  const cle = ["korvane.metre.prototype", "metres", id];
  // the new take-off reaches storage when the page is idle
  await expect
    .poll(() =>
      page.evaluate(async (cleMetre) => {
        const base = await (window as unknown as FenetreEssai).ouvrirBase();
        const demande = base.transaction("morceaux").objectStore("morceaux").count(cleMetre);
        const nombre = await new Promise<number>((resoudre) => {
          demande.onsuccess = () => {
            resoudre(demande.result);
          };
        });
        base.close();
        return nombre;
      }, cle),
    )
    .toBe(1);
  // one measured item, without price, in the first lot of the stored take-off
  await page.evaluate(async (cleMetre) => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const transaction = base.transaction("morceaux", "readwrite");
    const morceaux = transaction.objectStore("morceaux");
    const texte = await new Promise<string>((resoudre) => {
      const demande = morceaux.get(cleMetre);
      demande.onsuccess = () => {
        resoudre(String(demande.result));
      };
    });
    const arbre = JSON.parse(texte) as {
      noeuds: Record<string, unknown>;
      enfants: Record<string, string[]>;
    };
    const lot = arbre.enfants.racine?.[1] ?? "";
    arbre.noeuds.p1 = {
      id: "p1",
      parent: lot,
      type: "poste",
      code: "1.1",
      designation: "Béton de propreté",
      unite: "m3",
      quantiteSaisie: "12",
      origine: "saisie",
      referencePlan: "",
      note: "",
    };
    arbre.enfants[lot] = ["p1"];
    morceaux.put(JSON.stringify(arbre), cleMetre);
    await new Promise((resoudre) => {
      transaction.oncomplete = resoudre;
    });
    base.close();
  }, cle);
  await page.goto(`/affaires/${id}/apercu`);
  const montant = () => page.locator(".carte-apercu").first().textContent();
  await expect.poll(montant).toContain("Postes à chiffrer : 1");
  await expect.poll(montant).toContain("1 poste");
  await expect.poll(montant).toMatch(/\D0\s%/);
  // the header's figures arrive from the background thread on their own
  await expect
    .poll(() => page.locator(".parcours-etude").textContent())
    .toBe(
      "✓Métré : 1/1 postes○Chiffrage : 0/1 postes✓Coefficients○Offre à compléter" +
        "Lot d'installation vide○À vérifier : 1",
    );
  await capturer(page, "apercu-affaire");
});
