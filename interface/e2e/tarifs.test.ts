// The supplier price list import in Chromium against the real service: a workbook written by
// openpyxl imported into the base catalogue's library, its changes classified and the safe ones
// applied with their history, then undone in one step, in French and Arabic; a library made for
// an import and left without prices goes again, one filled names its file.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();
const dossier = mkdtempSync(join(tmpdir(), "korvane-e2e-tarif-"));
afterAll(() => {
  rmSync(dossier, { recursive: true, force: true });
});

const TARIF = join(dossier, "tarif-sim-2026.xlsx");
execFileSync("/usr/bin/python3", [fileURLToPath(new URL("tarif.py", import.meta.url)), TARIF]);

const BASE = "Veravidide VO — Abidjan";
const carte = (page: Page, nom: string) => page.getByRole("article", { name: nom, exact: true });
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

function cellule(page: Page, texte: string, colonne: string) {
  return page
    .getByRole("row")
    .filter({ has: page.getByText(texte, { exact: true }) })
    .locator(`[data-colonne="${colonne}"]`);
}

async function nouvelleBibliotheque(page: Page, depart: RegExp, nom = "") {
  await page.getByRole("button", { name: "+ Nouvelle bibliothèque" }).click();
  const dialogue = page.getByRole("dialog");
  await dialogue.getByRole("radio", { name: depart }).check();
  if (nom) await dialogue.getByLabel("Nom").fill(nom);
  await dialogue.locator('button[type="submit"]').click();
}

async function choisirTarif(page: Page) {
  const dialogue = page.getByRole("dialog", { name: "Importer un tarif fournisseur" });
  await dialogue.locator('input[type="file"]').setInputFiles(TARIF);
  return dialogue;
}

it("imports a supplier's price list into a library, applies the safe changes and undoes them", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/ressources/bibliotheques");
  await nouvelleBibliotheque(page, /Bibliothèque de base/);
  const base = carte(page, BASE);
  await base.getByText("Active", { exact: true }).waitFor();

  await base.getByRole("button", { name: "Importer des prix" }).click();
  await page.getByText("Choisir un fichier Excel de prix").waitFor();
  await capturer(page, "tarif-fichier");
  const dialogue = await choisirTarif(page);
  await dialogue.getByRole("button", { name: "Tout (4)" }).waitFor();
  expect(await dialogue.locator("header p").textContent()).toBe(`${BASE} · tarif-sim-2026.xlsx`);
  expect(await dialogue.getByLabel("Prix").inputValue()).toBe("3");
  expect(await dialogue.getByRole("group").getByRole("button").allTextContents()).toEqual([
    "Tout (4)",
    "À vérifier (1)",
    "Hausses (3)",
    "Baisses (0)",
    "Nouveaux prix (1)",
  ]);
  await dialogue.getByText("Prix inchangés : 1").waitFor();
  const lignes = dialogue.locator("tbody tr");
  const revue = async () =>
    (await lignes.all()).map(async (ligne) => [
      sansBlancs(await ligne.locator("td").nth(1).textContent()),
      sansBlancs(await ligne.locator("td").nth(2).textContent()),
      sansBlancs(await ligne.locator("td").nth(6).textContent()),
      await ligne.getByRole("checkbox").isChecked(),
    ]);
  expect(await Promise.all(await revue())).toEqual([
    [
      "Sable de lagune lavéMAT-006",
      "Sable de lagune lavéMAT-006 · reconnue par le code",
      "+25,0 %",
      false,
    ],
    [
      "Ciment CPJ 45 (tonne)MAT-001",
      "Ciment CPJ 45 (tonne)MAT-001 · reconnue par le code",
      "+15,0 %",
      true,
    ],
    [
      "Gravier concassé 5/15 lavé",
      "Gravier concassé 5/15MAT-008 · reconnue par la désignation, à vérifier",
      "+5,6 %",
      false,
    ],
    ["Treillis soudé ST 25 (panneau 6 x 2,4 m)TS-25", "Nouvelle ressource", "Nouveau", true],
  ]);
  expect(sansBlancs(await lignes.nth(1).locator("td").nth(4).textContent())).toBe("95 000 F CFA");
  expect(sansBlancs(await lignes.nth(1).locator("td").nth(5).textContent())).toBe("109 250 F CFA");
  expect(await lignes.first().getAttribute("class")).toBe("ligne-alerte");
  await capturer(page, "tarif-revue");

  // the gravel is the supplier's too: kept from the keyboard
  await lignes.nth(2).getByRole("checkbox").focus();
  await page.keyboard.press("Space");
  const appliquer = dialogue.getByRole("button", { name: "Appliquer (3)" });
  await appliquer.click();
  await expect.poll(() => dialogue.count()).toBe(0);
  expect(sansBlancs(await base.locator(".ligne-couverture").textContent())).toBe(
    "Couverture du catalogue46 / 46 · 100 %",
  );

  // the prices in the catalogue, from the supplier's list, with their history
  await page.getByRole("link", { name: "Catalogue" }).click();
  await expect
    .poll(async () =>
      sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "prix").textContent()),
    )
    .toBe("109 250 F CFA");
  const tendance = cellule(page, "Ciment CPJ 45 (tonne)", "maj").getByRole("img");
  expect(await tendance.getAttribute("aria-label")).toBe("Historique : 2 prix");
  expect(sansBlancs(await tendance.getAttribute("data-infobulle-detail"))).toMatch(
    /^.+ : 109 250 F CFA \(tarif fournisseur\) · .+ : 95 000 F CFA \(prix de référence\)$/u,
  );
  expect(sansBlancs(await cellule(page, "Gravier concassé 5/15", "prix").textContent())).toBe(
    "19 000 F CFA",
  );
  expect(sansBlancs(await cellule(page, "Sable de lagune lavé", "prix").textContent())).toBe(
    "12 000 F CFA",
  );
  await capturer(page, "tarif-catalogue");
  const treillis = "Treillis soudé ST 25 (panneau 6 x 2,4 m)";
  // the grid draws the rows that fit: the new one, last, is found by searching
  const recherche = page.getByRole("searchbox");
  await recherche.fill("treillis");
  expect(await cellule(page, treillis, "code").textContent()).toBe("TS-25");
  expect(sansBlancs(await cellule(page, treillis, "prix").textContent())).toBe("18 500 F CFA");
  await recherche.fill("");
  const compteur = page.locator(".compteurs-catalogue");
  expect(await compteur.textContent()).toBe("46 ressources");

  // one undo takes the whole import back
  await page.getByRole("button", { name: "↶ Annuler" }).click();
  await expect
    .poll(async () =>
      sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "prix").textContent()),
    )
    .toBe("95 000 F CFA");
  expect(await compteur.textContent()).toBe("45 ressources");
  expect(sansBlancs(await cellule(page, "Gravier concassé 5/15", "prix").textContent())).toBe(
    "18 000 F CFA",
  );

  // in Arabic, the same list again on the base library
  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.goto("/ressources/bibliotheques");
  await base.getByRole("button", { name: "استيراد الأسعار" }).click();
  const arabe = page.getByRole("dialog", { name: "استيراد قائمة أسعار مورّد" });
  await arabe.getByText("اختر ملف أسعار Excel").waitFor();
  await capturer(page, "tarif-fichier");
  await arabe.locator('input[type="file"]').setInputFiles(TARIF);
  await arabe.getByRole("button", { name: "تطبيق (2)" }).waitFor();
  await capturer(page, "tarif-revue");
  expect(erreurs).toEqual([]);
});

it("makes a library from a file, names the file in its origin, and drops it when nothing is imported", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/ressources/bibliotheques");
  await carte(page, "Bibliothèque principale").waitFor();

  // left without prices: the new library goes again
  await nouvelleBibliotheque(page, /Remplissage automatique par IA/, "Tarif abandonné");
  const abandon = page.getByRole("dialog", { name: "Importer un tarif fournisseur" });
  await abandon.getByText("Tarif abandonné", { exact: true }).waitFor();
  await page.keyboard.press("Escape");
  await expect
    .poll(() => page.locator("article h3").allTextContents())
    .toEqual(["Bibliothèque principale"]);

  await nouvelleBibliotheque(page, /Remplissage automatique par IA/, "SIM 2026");
  const dialogue = await choisirTarif(page);
  // an empty catalogue: every row is a new resource
  await dialogue.getByRole("button", { name: "Nouveaux prix (5)" }).waitFor();
  await dialogue.getByRole("button", { name: "Appliquer (5)" }).click();
  const importee = carte(page, "SIM 2026");
  await expect.poll(() => importee.locator(".puce-type").textContent()).toBe("Importée");
  expect(await importee.locator(".puce-type").getAttribute("data-infobulle")).toMatch(
    /^Importée de « tarif-sim-2026\.xlsx » le .+2026$/u,
  );
  expect(sansBlancs(await importee.locator(".ligne-couverture").textContent())).toBe(
    "Couverture du catalogue5 / 5 · 100 %",
  );

  expect(erreurs).toEqual([]);
});
