// Progress claims in Chromium against the real service: the demonstration project submitted and
// won, an adjustment formula, three monthly claims with their indices, the first submitted and
// approved, the second exported (LibreOffice recalculates the workbook to the screen's net
// payable) and printed (the PDF read back with poppler's pdftotext); French and Arabic
// screenshots.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, expect, it } from "vitest";
import { recalculerEnCsv } from "../pricing/dqe/recalcul.essai";
import { environnementE2e } from "./environnement";
import { pagesPdf } from "./pdf";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();
const dossier = mkdtempSync(join(tmpdir(), "korvane-e2e-situations-"));
afterAll(() => {
  rmSync(dossier, { recursive: true, force: true });
});

const chiffres = (texte: string | null) => (texte ?? "").replace(/[^\d-]/gu, "");

async function confirmerDialogue(page: Page, bouton: string) {
  await page.getByRole("dialog").getByRole("button", { name: bouton }).click();
  await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
}

/** Types a value in a field and leaves it with Enter. */
async function saisir(page: Page, libelle: string | RegExp, valeur: string) {
  const champ = page.getByLabel(libelle, { exact: typeof libelle === "string" });
  await champ.fill(valeur);
  await champ.press("Enter");
}

/** A recap amount once the series of the record shown is in. */
async function recap(page: Page, ligne: string) {
  await page.locator('.recap-situation[aria-busy="false"]').waitFor();
  return page.locator(`.recap-situation [data-recap="${ligne}"] dd`).textContent().then(chiffres);
}

/** A new draft dated and indexed, with cumulative entries typed in the first items' cells. */
async function nouvelleSituation(page: Page, date: string, indice: string, cumuls: string[]) {
  await page.getByRole("button", { name: "Nouvelle situation" }).click();
  await saisir(page, "Fin de période", date);
  await saisir(page, /^BT01/u, indice);
  await expect
    .poll(() => page.locator(".coefficient-calcule").textContent())
    .toContain("Coefficient de révision");
  const cellules = page.locator('.grille-situation .grille-modifiable[data-colonne="cumul"]');
  for (const [rang, valeur] of cumuls.entries()) {
    await cellules.nth(rang).click();
    await page.keyboard.type(valeur);
    await page.keyboard.press("Enter");
  }
}

it("bills three monthly claims of the won demonstration project", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  page.setDefaultTimeout(15_000);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Projet de démonstration" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Générer" }).click();
  await page.waitForURL(/\/affaires\/[^/]+\/apercu$/u);
  const apercu = page.url();

  // before the contract is won, the section is greyed with its reason
  const entree = page.locator('.menu-affaire [aria-disabled="true"]').first();
  expect(await entree.getAttribute("data-infobulle")).toBeTruthy();

  await page.goto(apercu.replace(/apercu$/u, "offre"));
  await page.locator(".page-offre").getByRole("button", { name: "Remettre l'offre" }).click();
  await confirmerDialogue(page, "Remettre l'offre");
  await page.getByRole("button", { name: "Marché gagné" }).click();
  await confirmerDialogue(page, "Marché gagné");
  await page.getByRole("link", { name: "Situations" }).click();
  await page.waitForURL(/\/situations$/u);
  await page.getByText("Aucune situation").waitFor();
  expect(await page.locator('[data-total="marche"]').textContent().then(chiffres)).toBe("36813566");

  await saisir(page, "Avance de démarrage", "10");
  await expect.poll(() => page.getByLabel("Remboursement de l'avance").inputValue()).toBe("10");
  await page.getByText("Formule de révision").click();
  await saisir(page, "Partie fixe (a)", "0,15");
  await page.getByRole("button", { name: "Ajouter un indice" }).click();
  await saisir(page, "Indice", "bt01");
  await saisir(page, "Coefficient (b)", "0,85");
  await saisir(page, "Valeur de base (I₀)", "100");
  await expect
    .poll(() => page.locator(".somme-formule").textContent())
    .toBe("Somme des coefficients : 1");

  // claim 1: three items, index 103 → coefficient 1.0255
  await nouvelleSituation(page, "2026-01-31", "103", ["0,5", "200", "20"]);
  await expect
    .poll(() => page.locator(".coefficient-calcule").textContent())
    .toBe("Coefficient de révision : 1,0255");
  await expect.poll(() => recap(page, "periode")).not.toBe("0");
  const periode1 = Number(await recap(page, "periode"));
  await expect
    .poll(() => recap(page, "revisionMontant"))
    .toBe(String(Math.round(periode1 * 0.0255)));
  expect(await page.getByRole("button", { name: "Nouvelle situation" }).isDisabled()).toBe(true);
  await capturer(page, "situations-brouillon");
  await page.getByRole("button", { name: "Soumettre" }).click();
  // a submitted claim is read-only
  expect(
    await page.locator('.grille-situation .grille-modifiable[data-colonne="cumul"]').count(),
  ).toBe(0);
  expect(await page.getByLabel("Fin de période").isDisabled()).toBe(true);
  await page.getByRole("button", { name: "Valider" }).click();
  await page.getByRole("tab", { name: /Situation n° 1\s*Validée/u }).waitFor();
  expect(await page.getByRole("button", { name: "Repasser en brouillon" }).count()).toBe(0);

  // claim 2: one item further, another started
  await nouvelleSituation(page, "2026-02-28", "106", ["1", "300", "40", "10"]);
  await expect
    .poll(() => page.locator(".coefficient-calcule").textContent())
    .toBe("Coefficient de révision : 1,051");
  const net = await recap(page, "net");
  expect(Number(net)).toBeGreaterThan(0);
  await capturer(page, "situations");

  const telechargement = page.waitForEvent("download");
  await page.getByRole("button", { name: "Excel", exact: true }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toBe(
    "Situation 2 Démonstration — Bâtiment R+1 à Yamoussoukro.xlsx",
  );
  const chemin = join(dossier, "situation.xlsx");
  await fichier.saveAs(chemin);
  const csv = recalculerEnCsv(chemin, dossier);
  const ligne = (libelle: string) => chiffres(csv.find((l) => l[1] === libelle)?.[10] ?? "absent");
  expect(ligne("Net à payer")).toBe(net);
  expect(ligne("Montant de la période HT")).toBe(await recap(page, "periode"));
  expect(ligne("Retenue de garantie")).toBe(await recap(page, "retenue"));

  const situations = page.url();
  await page.getByRole("link", { name: "Imprimer" }).click();
  await page.waitForURL(/\/impression\/[^/]+\/situation\/2$/u);
  await page.locator(".document-situation").waitFor();
  const impression = page.url();
  expect(await page.locator("nav").count()).toBe(0);
  expect(chiffres(await page.locator('[data-recap="net"] td').last().textContent())).toBe(net);
  await capturer(page, "situation-impression");
  const pages = pagesPdf(await page.pdf({ preferCSSPageSize: true }), dossier);
  expect(pages.length).toBeGreaterThan(0);
  for (const texte of pages.filter((t) => t.includes("Montant période"))) {
    expect(texte).toContain("Situation de travaux n° 2");
  }
  const derniere = pages.at(-1) ?? "";
  expect(derniere).toContain("Net à payer");
  expect(chiffres(derniere.slice(derniere.lastIndexOf("Net à payer")))).toContain(net);

  // claim 3 after submitting the second; its previous cumulatives are claim 2's
  await page.goto(situations);
  await page.getByRole("button", { name: "Soumettre" }).click();
  await nouvelleSituation(page, "2026-03-31", "108", ["1"]);
  const precedent = page
    .locator('.grille-situation [role="row"]')
    .filter({ has: page.locator('.grille-modifiable[data-colonne="cumul"]') })
    .first()
    .locator('[data-colonne="precedent"]');
  expect(chiffres(await precedent.textContent())).toBe("1");
  await expect.poll(() => page.locator(".onglets-situations").getByRole("tab").count()).toBe(3);

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await page.locator(".recap-situation").waitFor();
  await expect
    .poll(() => page.locator(".recap-situation dt").first().textContent())
    .toBe("التراكمي دون الضريبة");
  await capturer(page, "situations");
  await page.goto(impression);
  await page.locator(".document-situation").waitFor();
  expect(await page.evaluate(() => document.documentElement.dir)).toBe("rtl");
  await capturer(page, "situation-impression");
  expect(erreurs).toEqual([]);
});
