// The tender page in Chromium against the real service: the demonstration project submitted
// through the confirmation, taken back to the study, one price changed, submitted again, and its
// two versions compared; French and Arabic screenshots.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();
const INSTALLATION = "Installation, amenée et repli du matériel";

const chiffres = (texte: string | null) => (texte ?? "").replace(/\D/gu, "");
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ").trim();

async function remettre(page: Page) {
  await page.locator(".page-offre").getByRole("button", { name: "Remettre l'offre" }).click();
  const dialogue = page.getByRole("dialog");
  await expect.poll(() => dialogue.getByRole("heading").count()).toBe(1);
  const message = sansBlancs(await dialogue.textContent());
  await dialogue.getByRole("button", { name: "Remettre l'offre" }).click();
  await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
  return message;
}

/** Each version row: its label, its number of items and its total's digits. */
const versions = (page: Page) =>
  page
    .locator(".tableau-versions tbody tr")
    .evaluateAll((rangees) =>
      rangees.map((rangee) => [...rangee.querySelectorAll("td")].map((td) => td.textContent)),
    )
    .then((rangees) =>
      rangees.map(([version, , postes, total]) => [version, postes, chiffres(total ?? "")]),
    );

it("submits the tender, takes it back, changes a price, submits again and compares", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  page.setDefaultTimeout(10_000);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Projet de démonstration" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Générer" }).click();
  await page.waitForURL(/\/affaires\/[^/]+\/apercu$/u);
  const offre = page.url().replace(/apercu$/u, "offre");
  await page.goto(offre);

  const section = page.locator(".page-offre");
  await section.getByRole("heading", { name: "Pièces de l'offre" }).waitFor();
  expect(
    await section
      .getByText("Aucune version : la première est créée à la remise de l'offre.")
      .count(),
  ).toBe(1);
  expect(await section.getByRole("button", { name: "Comparer les versions" }).isDisabled()).toBe(
    true,
  );
  await expect
    .poll(() => section.getByRole("link", { name: "Imprimer ou PDF" }).getAttribute("href"))
    .toMatch(/\/impression\/[^/]+\/dqe\?garde=true&lettres=true&signature=true$/u);
  expect(sansBlancs(await section.textContent())).toContain(
    "Remettre l'offre fige les prix, enregistre la version 1 et verrouille l'étude.",
  );
  await capturer(page, "offre-vide");

  // the confirmation shows the bill's total before tax
  const confirmation = await remettre(page);
  expect(confirmation).toContain("36 813 566 F CFA");
  await expect.poll(() => versions(page)).toEqual([["Version 1", "12", "36813566"]]);
  expect(
    await section.getByText("L'offre n'est pas en cours d'étude", { exact: false }).count(),
  ).toBe(1);

  // back to the study, the site installation's direct cost raised
  await page.getByRole("button", { name: "Autres actions" }).click();
  await page.getByRole("menuitem", { name: /Reprendre l'étude/u }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Reprendre l'étude" }).click();
  await page.goto(offre.replace(/offre$/u, "prix"));
  await page.getByRole("grid").waitFor();
  const debourse = page
    .getByRole("row")
    .filter({ has: page.getByText(INSTALLATION, { exact: true }) })
    .locator('[data-colonne="debourse"]');
  await debourse.click();
  await page.keyboard.type("4000000");
  await page.keyboard.press("Enter");
  await expect.poll(() => debourse.textContent().then(chiffres)).toBe("4000000");

  await page.goto(offre);
  await section.getByRole("heading", { name: "Remise de l'offre" }).waitFor();
  expect(sansBlancs(await section.textContent())).toContain("enregistre la version 2");
  await remettre(page);
  await expect.poll(() => versions(page).then((liste) => liste.length)).toBe(2);
  const [deuxieme, premiere] = await versions(page);
  expect([deuxieme?.[0], premiere]).toEqual(["Version 2", ["Version 1", "12", "36813566"]]);
  const ecart = Number(deuxieme?.[2]) - 36813566;
  expect(ecart).toBeGreaterThan(0);
  await capturer(page, "offre");

  // version 1 against version 2: only the installation changed, by the totals' difference
  await section.getByRole("button", { name: "Comparer les versions" }).click();
  const dialogue = page.getByRole("dialog", { name: "Comparaison de versions" });
  const reference = dialogue.getByRole("combobox", { name: "Version de référence" });
  const comparee = dialogue.getByRole("combobox", { name: "Version comparée" });
  await comparee.waitFor();
  expect(await comparee.locator("option").allTextContents()).toEqual([
    expect.stringMatching(/^Offre n° 1 du /u),
    expect.stringMatching(/^Offre n° 2 du /u),
    "Étude en cours",
  ]);
  // against the study in progress, which is version 2 itself
  await reference.selectOption({ index: 1 });
  await dialogue.getByText("Aucun écart entre ces deux versions.").waitFor();
  await reference.selectOption({ index: 0 });
  await comparee.selectOption({ index: 1 });
  const lignes = dialogue.locator("tbody tr");
  await expect.poll(() => lignes.count()).toBe(1);
  expect(await lignes.first().getAttribute("data-statut")).toBe("modifie");
  expect(sansBlancs(await lignes.first().textContent())).toContain(INSTALLATION);
  expect(chiffres(await lignes.first().locator("td").last().textContent())).toBe(String(ecart));
  const pied = sansBlancs(await dialogue.locator("footer").textContent());
  expect(pied).toContain("Référence : 36 813 566 F CFA");
  expect(pied).toMatch(/Écart : \+[\d ]+ F CFA \(\+\d+,\d %\)/u);
  expect(chiffres(pied.slice(pied.indexOf("Écart")).split("(")[0] ?? "")).toBe(String(ecart));
  await capturer(page, "offre-comparaison");

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await page.locator(".page-offre .tableau-versions").waitFor();
  await page.locator(".page-offre .carte-offre a.bouton").waitFor();
  await capturer(page, "offre");
  await page.locator(".page-offre").getByRole("button", { name: "مقارنة النسخ" }).click();
  await page.locator(".dialogue-comparaison").waitFor();
  await capturer(page, "offre-comparaison");
  expect(erreurs).toEqual([]);
});
