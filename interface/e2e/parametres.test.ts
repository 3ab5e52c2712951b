// The company settings and the demonstration project in Chromium against the real service: the
// demonstration built from the empty projects home and opened on its overview, a K percentage
// changed in the settings moving its selling total, the country's pack in the company area;
// French and Arabic screenshots.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();

/** The overview's total before tax, its digits only, Arabic-Indic ones read as such. */
const totalHt = (page: Page) =>
  page
    .locator(".montant-principal")
    .textContent()
    .then((texte) =>
      (texte ?? "")
        .replace(/[\u0660-\u0669]/gu, (chiffre) => String(chiffre.charCodeAt(0) - 0x660))
        .replace(/\D/gu, ""),
    );

/** The company settings as the service holds them. */
async function parametresEnregistres(page: Page): Promise<unknown> {
  const moi = (await (await page.request.get("/api/auth/moi")).json()) as {
    organisation: { organisationId: string };
  };
  const reponse = await page.request.get("/api/documents?depuis=0", {
    headers: { "x-korvane-organisation": moi.organisation.organisationId },
  });
  const { documents } = (await reponse.json()) as {
    documents: { type: string; contenu: unknown }[];
  };
  return documents.find((document) => document.type === "parametres")?.contenu ?? null;
}

async function genererDemo(page: Page, bouton: string, confirmer: string) {
  await page.goto("/affaires");
  await page.getByRole("button", { name: bouton }).click();
  await capturer(page, "demo-confirmation");
  await page.getByRole("dialog").getByRole("button", { name: confirmer }).click();
  await page.waitForURL(/\/affaires\/[^/]+\/apercu$/u);
  return page.url();
}

it("builds the demonstration project, then a higher profit in the settings raises its selling total", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  const apercu = await genererDemo(page, "Projet de démonstration", "Générer");
  await expect.poll(() => totalHt(page)).toBe("36813566");
  expect(await page.getByRole("heading", { level: 1 }).first().textContent()).toContain(
    "Démonstration — Bâtiment R+1 à Yamoussoukro",
  );
  await capturer(page, "demo-apercu");

  await page.goto("/parametres/chiffrage");
  const apercuPrix = page.locator(".apercu-prix");
  await expect.poll(() => apercuPrix.textContent()).toMatch(/146\s667/u);
  const benefice = page.getByLabel("Bénéfice", { exact: true });
  await benefice.fill("-abc");
  await benefice.press("Enter");
  await expect.poll(() => page.getByRole("alert").first().textContent()).toBe("Nombre invalide");
  await benefice.fill("15");
  await benefice.press("Tab");
  await expect.poll(() => apercuPrix.textContent()).toMatch(/157\s143/u);
  await expect.poll(() => page.locator(".indicateur-enregistrement").textContent()).not.toBe("");
  await capturer(page, "parametres-chiffrage");
  await page.getByText("Arrondi du prix de vente unitaire").scrollIntoViewIfNeeded();
  await capturer(page, "parametres-arrondi");

  await page.goto(apercu);
  // 15 % of profit everywhere but the earthworks, which keep their lot's 8 %
  await expect.poll(() => totalHt(page)).toBe("39342410");

  await page.goto("/parametres/entreprise");
  await page.getByLabel("Raison sociale").fill("Bâtiments du Plateau SARL");
  await page.getByLabel("Raison sociale").press("Tab");
  await page.getByLabel("Pays du siège").selectOption("CM");
  await expect.poll(() => page.getByLabel("NIU").count()).toBe(1);
  expect(await page.getByLabel("Devise par défaut").inputValue()).toBe("XAF");
  expect(await page.getByLabel("Taux de TVA").inputValue()).toBe("19,25");
  await capturer(page, "parametres-entreprise");
  // the settings reach the company's document on the service
  await expect
    .poll(() => parametresEnregistres(page))
    .toMatchObject({
      entreprise: { nom: "Bâtiments du Plateau SARL", pays: "CM" },
      devise: "XAF",
      tva: "19.25",
      k: { benefice: "15" },
    });
  expect(erreurs).toEqual([]);
});

it("draws the demonstration and the settings in Arabic, right to left", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse, "ar");
  await genererDemo(page, "مشروع توضيحي", "إنشاء");
  await expect.poll(() => totalHt(page)).toBe("36813566");
  expect(await page.evaluate(() => document.documentElement.dir)).toBe("rtl");
  await capturer(page, "demo-apercu");
  await page.goto("/parametres/chiffrage");
  await page.locator(".apercu-prix").waitFor();
  await capturer(page, "parametres-chiffrage");
  await page.goto("/parametres/entreprise");
  await page.getByLabel("بلد المقر").waitFor();
  await capturer(page, "parametres-entreprise");
});
