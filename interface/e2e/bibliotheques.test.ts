// The price libraries tab in Chromium against the real service: a library made from the base
// catalogue with the keyboard, made the default while a running project keeps its library, a
// refused and a confirmed deletion, and the export read back from the downloaded file; in French
// and Arabic.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import ExcelJS from "exceljs";
import type { Page } from "playwright-core";
import { afterAll, expect, it } from "vitest";
import base from "../resources/catalogueBase.json";
import { environnementE2e } from "./environnement";
import { capturer, ecrireAffaires, pageConnectee } from "./session";

const env = environnementE2e();
const dossier = mkdtempSync(join(tmpdir(), "korvane-e2e-export-"));
afterAll(() => {
  rmSync(dossier, { recursive: true, force: true });
});

const carte = (page: Page, nom: string) => page.getByRole("article", { name: nom, exact: true });
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");
const BASE = "Veravidide VO — Abidjan";

it("creates a library from the base catalogue, makes it the default, exports it and reads it back", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/ressources/bibliotheques");
  await ecrireAffaires(page, [{ id: "villa", nom: "Villa Cocody" }]);
  const principale = carte(page, "Bibliothèque principale");
  await principale.getByText("Par défaut").waitFor();

  // the only library cannot go; its refused deletion says why
  const supprimerPrincipale = async () => {
    await principale.getByRole("button", { name: "Supprimer" }).focus();
    await page.keyboard.press("Enter");
  };
  await supprimerPrincipale();
  await expect
    .poll(() => principale.getByRole("alert").textContent())
    .toBe("Il faut au moins une bibliothèque");

  // new library from the keyboard: the base catalogue is the first starting point
  await page.getByRole("button", { name: "+ Nouvelle bibliothèque" }).focus();
  await page.keyboard.press("Enter");
  const dialogue = page.getByRole("dialog");
  await dialogue.getByRole("radio", { name: /Bibliothèque personnalisée \(manuelle\)/ }).focus();
  await page.keyboard.press("ArrowUp");
  expect(await dialogue.getByRole("radio", { name: /Bibliothèque de base/ }).isChecked()).toBe(
    true,
  );
  await dialogue.getByLabel("Période").fill("2026");
  await page.keyboard.press("Enter");
  const nouvelle = carte(page, BASE);
  await nouvelle.waitFor();
  expect(sansBlancs(await nouvelle.locator(".ligne-couverture").textContent())).toBe(
    "Couverture du catalogue45 / 45 · 100 %",
  );
  expect(await nouvelle.getByText("Active", { exact: true }).count()).toBe(1);
  expect(await nouvelle.getByLabel("Zone").inputValue()).toBe("Abidjan");
  expect(await nouvelle.getByLabel("Devise").inputValue()).toBe("XOF");
  expect(await nouvelle.locator(".puce-type").textContent()).toBe("Entreprise");
  // the project uses the default library: still refused, for another reason
  await supprimerPrincipale();
  await expect
    .poll(() => principale.getByRole("alert").textContent())
    .toBe("Des projets l'utilisent : attribuez-leur une autre bibliothèque d'abord");

  // made the default: the project keeps the former default, so both counts stay put
  await nouvelle.getByRole("button", { name: "Définir par défaut" }).click();
  await nouvelle.getByText("Par défaut").waitFor();
  await expect
    .poll(() => page.locator("article h3").allTextContents())
    .toEqual([BASE, "Bibliothèque principale"]);
  expect(await principale.locator(".carte-bibliotheque-details dd").first().textContent()).toBe(
    "1",
  );
  expect(await nouvelle.locator(".carte-bibliotheque-details dd").first().textContent()).toBe("0");

  // a copy with its 45 prices asks before it goes
  await nouvelle.getByRole("button", { name: "Dupliquer" }).click();
  const copie = carte(page, `${BASE} (copie)`);
  await copie.getByRole("button", { name: "Supprimer" }).click();
  const question = page.getByRole("dialog");
  await question
    .getByText(`« ${BASE} (copie) » et ses 45 prix seront supprimés.`, { exact: false })
    .waitFor();
  await capturer(page, "bibliotheques-suppression");
  await question.getByRole("button", { name: "Supprimer" }).click();
  await expect.poll(() => copie.count()).toBe(0);
  await capturer(page, "bibliotheques");

  // the export, downloaded and read back
  const telechargement = page.waitForEvent("download");
  await nouvelle.getByRole("button", { name: "Exporter (.xlsx)" }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toBe("korvane-veravidide-vo-abidjan-xof.xlsx");
  const chemin = join(dossier, fichier.suggestedFilename());
  await fichier.saveAs(chemin);
  const classeur = new ExcelJS.Workbook();
  await classeur.xlsx.readFile(chemin);
  expect(classeur.worksheets.map((f) => f.name)).toEqual([
    "Bibliothèque de prix",
    "Ouvrages (Sous-détails)",
  ]);
  const feuille = classeur.getWorksheet("Bibliothèque de prix");
  const lus = new Map<string, unknown>();
  feuille?.eachRow((ligne, rang) => {
    if (rang > 1) lus.set(ligne.getCell(2).text, ligne.getCell(6).value);
  });
  expect(Object.fromEntries(lus)).toEqual(
    Object.fromEntries(base.ressources.map((r) => [r.designation, Number(r.prix)])),
  );
  expect(feuille?.getCell("F2").numFmt).toBe("#,##0");
  expect(classeur.getWorksheet("Ouvrages (Sous-détails)")?.rowCount).toBe(14);

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await carte(page, BASE).getByText("افتراضية").waitFor();
  await capturer(page, "bibliotheques");
  await page.getByRole("button", { name: "+ مكتبة جديدة" }).click();
  await page.getByRole("dialog").waitFor();
  await capturer(page, "bibliotheques-nouvelle");
  expect(erreurs).toEqual([]);
});
