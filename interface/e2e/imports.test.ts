// The take-off import in Chromium against the real service: a project created to import its
// bill of quantities, a 300-row workbook with a cover page read, mapped, previewed and imported as
// one undo step; a file that is not a workbook changes nothing; the wizard in French and Arabic.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { attendreDessin, capturer, pageConnectee } from "./session";

const env = environnementE2e();
const dossier = mkdtempSync(join(tmpdir(), "korvane-e2e-import-"));
const DQE = join(dossier, "dqe-300.xlsx");
const CASSE = join(dossier, "dqe-casse.xlsx");

beforeAll(() => {
  execFileSync("/usr/bin/python3", [fileURLToPath(new URL("./dqe.py", import.meta.url)), dossier]);
});
afterAll(() => {
  rmSync(dossier, { recursive: true, force: true });
});

/** The grid's row of a code, with its depth in the tree. */
async function niveau(page: Page, code: string) {
  const rangee = page
    .getByRole("row")
    .filter({ has: page.locator(".cellule-code", { hasText: new RegExp(`^${code}$`) }) });
  return rangee.getAttribute("aria-level");
}

const choixAffiche = (liste: Locator) =>
  liste.evaluate((element: HTMLSelectElement) => element.selectedOptions[0]?.textContent);

it("imports a 300-row bill of quantities into a new project and undoes it in one step", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/affaires");
  await attendreDessin(page, ".etat-vide");
  await page.getByRole("button", { name: "Importer", exact: true }).click();
  const formulaire = page.getByRole("dialog", { name: "Importer un DQE" });
  await formulaire
    .getByRole("textbox", { name: /Nom de l'affaire/ })
    .fill("Centre de santé de Man");
  await formulaire.getByRole("button", { name: "Créer et importer le DQE" }).click();

  // the new project's take-off opens with the import dialog
  const dialogue = page.getByRole("dialog", { name: "Importer un DQE ou un bordereau" });
  await dialogue.waitFor();
  await capturer(page, "import-fichier", ".dialogue-import");
  await dialogue.getByTestId("fichier-import").setInputFiles(DQE);
  const feuille = dialogue.getByRole("combobox", { name: "Feuille" });
  await expect.poll(() => feuille.inputValue()).toBe("1");
  expect(await dialogue.getByRole("spinbutton", { name: "Ligne d'en-tête" }).inputValue()).toBe(
    "3",
  );
  expect(await choixAffiche(dialogue.getByRole("combobox", { name: "Désignation" }))).toBe(
    "B · \u2068Désignation des ouvrages\u2069",
  );
  expect(await choixAffiche(dialogue.getByRole("combobox", { name: "Quantité" }))).toBe(
    "D · \u2068Qté\u2069",
  );
  await capturer(page, "import-colonnes", ".dialogue-import");

  // Enter goes on from the focused sheet list
  await expect.poll(() => feuille.evaluate((e) => e === document.activeElement)).toBe(true);
  await page.keyboard.press("Enter");
  await expect
    .poll(() => dialogue.locator(".import-resume").textContent())
    .toBe("20 lots, 257 postes, 23 lignes de total ignorées, 2 alertes.");
  expect(await dialogue.getByText("Quantité illisible").count()).toBe(1);
  expect(await dialogue.getByText("Sans unité").count()).toBe(1);
  expect(await dialogue.locator(".import-classement tbody tr").count()).toBe(300);
  await capturer(page, "import-apercu", ".dialogue-import");
  await dialogue.getByRole("button", { name: "Importer", exact: true }).click();
  await dialogue.waitFor({ state: "detached" });

  // 277 nodes under the header row: totals left out, lots nested by their codes
  const grille = page.locator("[aria-rowcount]");
  await expect.poll(() => grille.getAttribute("aria-rowcount")).toBe("278");
  expect(await niveau(page, "1")).toBe("1");
  expect(await niveau(page, "1.1")).toBe("2");
  expect(await niveau(page, "1.1.1")).toBe("3");
  expect(await page.getByText("Sous-total 1.1").count()).toBe(0);

  await page.locator('.metre-outils [data-action="annuler"]').click();
  await page.getByRole("heading", { name: "Le métré est vide" }).waitFor();
  expect(
    await page.locator('.metre-outils [data-action="annuler"]').getAttribute("aria-disabled"),
  ).toBe("true");

  // a text file under a workbook's name: the message, and nothing changed
  await page.locator(".metre-vide").getByRole("button", { name: "Importer" }).click();
  await dialogue.getByTestId("fichier-import").setInputFiles(CASSE);
  await expect
    .poll(() => dialogue.getByRole("alert").textContent())
    .toBe(
      "Impossible de lire ce fichier. Formats acceptés : .xlsx et .xlsm. Un fichier Excel 97-2003 (.xls) doit être réenregistré en .xlsx.",
    );
  await page.keyboard.press("Escape");
  await dialogue.waitFor({ state: "detached" });
  expect(await page.getByRole("heading", { name: "Le métré est vide" }).count()).toBe(1);
  expect(
    await page.locator('.metre-outils [data-action="annuler"]').getAttribute("aria-disabled"),
  ).toBe("true");

  // the same wizard in Arabic, from the toolbar
  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await attendreDessin(page, ".metre-outils");
  await page.locator('.metre-outils [data-action="importer"]').click();
  const arabe = page.locator(".dialogue-import");
  await arabe.getByTestId("fichier-import").setInputFiles(DQE);
  await arabe.locator(".import-colonnes").waitFor();
  await capturer(page, "import-colonnes", ".dialogue-import");
  await page.keyboard.press("Enter");
  await arabe.locator(".import-classement").waitFor();
  await capturer(page, "import-apercu", ".dialogue-import");
  expect(erreurs).toEqual([]);
  await page.context().close();
});
