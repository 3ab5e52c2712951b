// The bill of quantities in Chromium against the real service: the demonstration project's DQE
// page, its workbook downloaded and recalculated by LibreOffice to the page's figures, then a
// quantity changed in the workbook and the totals following; French and Arabic screenshots.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import ExcelJS from "exceljs";
import type { Page } from "playwright-core";
import { afterAll, expect, it } from "vitest";
import { recalculerEnCsv } from "../pricing/dqe/recalcul.essai";
import { environnementE2e } from "./environnement";
import { pagesPdf } from "./pdf";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();
const dossier = mkdtempSync(join(tmpdir(), "korvane-e2e-dqe-"));
afterAll(() => {
  rmSync(dossier, { recursive: true, force: true });
});

const chiffres = (texte: string | null) => (texte ?? "").replace(/\D/gu, "");

/** The amount each table row shows (empty for a lot), then total HT, VAT and total TTC. */
async function montantsAffiches(page: Page) {
  const lignes = await page
    .locator(".tableau-dqe tbody tr")
    .evaluateAll((rangees) =>
      rangees.map((rangee) =>
        rangee.classList.contains("lot-dqe") ? "" : (rangee.lastElementChild?.textContent ?? ""),
      ),
    );
  const totaux = await page.locator(".pied-dqe dd").allTextContents();
  return { lignes: lignes.map(chiffres), totaux: totaux.map(chiffres) };
}

/** The workbook's column F from row 9, by row, and its three totals found by their labels. */
function montantsClasseur(csv: string[][], lignes: number) {
  const corps = csv.slice(8, 8 + lignes).map((ligne) => ligne[5] ?? "");
  const total = (libelle: string) => csv.find((ligne) => ligne[1] === libelle)?.[5] ?? "absent";
  return { corps, totaux: ["Total HT", "TVA 18 %", "Total TTC"].map(total) };
}

it("shows the demonstration's bill, exports it, and LibreOffice recalculates the page's figures", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Projet de démonstration" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Générer" }).click();
  await page.waitForURL(/\/affaires\/[^/]+\/apercu$/u);
  await page.goto(page.url().replace(/apercu$/u, "dqe"));

  await expect
    .poll(() => page.locator('[data-total="ht"]').textContent().then(chiffres))
    .toBe("36813566");
  expect(chiffres(await page.locator('[data-total="ttc"]').textContent())).toBe("43440008");
  expect(await page.locator(".statut-dqe").textContent()).toBe("12 postes, tous valorisés");
  await expect
    .poll(() => page.locator(".phrase-dqe").textContent())
    .toBe(
      "Arrêté le présent devis à la somme de quarante-trois millions quatre cent quarante mille huit francs CFA.",
    );
  const affiches = await montantsAffiches(page);
  expect(affiches.totaux).toEqual(["36813566", "6626442", "43440008"]);
  await capturer(page, "dqe");

  const telechargement = page.waitForEvent("download");
  await page.getByRole("button", { name: "Excel", exact: true }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toBe("DQE Démonstration — Bâtiment R+1 à Yamoussoukro.xlsx");
  const chemin = join(dossier, "dqe.xlsx");
  await fichier.saveAs(chemin);

  const classeur = montantsClasseur(recalculerEnCsv(chemin, dossier), affiches.lignes.length);
  expect(classeur.corps).toEqual(affiches.lignes);
  expect(classeur.totaux).toEqual(affiches.totaux);

  // the first item's quantity doubled in the workbook: its amount is added once more to the
  // total before tax, the VAT and the total with tax follow
  const modifiable = new ExcelJS.Workbook();
  await modifiable.xlsx.readFile(chemin);
  const feuille = modifiable.worksheets[0];
  if (!feuille) throw new Error("feuille absente");
  const rang = affiches.lignes.findIndex((montant) => montant !== "");
  const quantite = feuille.getCell(`D${String(9 + rang)}`);
  quantite.value = Number(quantite.value) * 2;
  const modifie = join(dossier, "dqe-modifie.xlsx");
  await modifiable.xlsx.writeFile(modifie);
  const apres = montantsClasseur(recalculerEnCsv(modifie, dossier), affiches.lignes.length);
  const totalHt = 36813566 + Number(affiches.lignes[rang]);
  const tva = Math.round(totalHt * 0.18);
  expect(apres.corps[rang]).toBe(String(2 * Number(affiches.lignes[rang])));
  expect(apres.totaux).toEqual([totalHt, tva, totalHt + tva].map(String));

  // the printable document, outside the frame, with the page's options
  const dqe = page.url();
  await page.getByRole("link", { name: "Imprimer ou PDF" }).click();
  await page.waitForURL(/\/impression\/[^/]+\/dqe\?garde=false&lettres=true&signature=true$/u);
  await expect
    .poll(() => page.locator(".phrase-impression").textContent())
    .toContain("quarante-trois millions quatre cent quarante mille huit francs CFA");
  expect(await page.locator("nav").count()).toBe(0);
  expect(chiffres(await page.locator(".total-ttc-impression td").last().textContent())).toBe(
    "43440008",
  );
  await capturer(page, "dqe-impression");
  const sansGarde = pagesPdf(await page.pdf({ preferCSSPageSize: true }), dossier);
  expect(sansGarde.length).toBeGreaterThan(0);
  // every page carries the running heading, the summary's too, and every page of the table its
  // column heading; the totals and the words close the last page
  for (const texte of sansGarde) expect(texte).toContain("DEVIS QUANTITATIF ET ESTIMATIF");
  const pagesDuTableau = sansGarde.filter((texte) => texte.includes("Sous-total"));
  expect(pagesDuTableau.length).toBeGreaterThan(0);
  for (const texte of pagesDuTableau) expect(texte).toContain("Désignation");
  const derniere = sansGarde.at(-1) ?? "";
  expect(derniere).toMatch(/Total TTC/iu);
  expect(derniere).toContain("quarante-trois millions quatre cent quarante mille huit francs CFA");
  await page.getByRole("checkbox", { name: "Page de garde" }).check();
  await page.waitForURL(/garde=true/u);
  await page.locator(".garde-impression").waitFor();
  expect(pagesPdf(await page.pdf({ preferCSSPageSize: true }), dossier)).toHaveLength(
    sansGarde.length + 1,
  );

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await page.locator(".document-impression").waitFor();
  // no words in Arabic, whatever the address says
  expect(await page.locator(".phrase-impression").count()).toBe(0);
  expect(await page.getByRole("checkbox", { name: "المبلغ بالحروف" }).isDisabled()).toBe(true);
  await capturer(page, "dqe-impression");
  await page.goto(dqe);
  await page.locator(".tableau-dqe").waitFor();
  expect(await page.locator(".phrase-dqe").count()).toBe(0);
  await capturer(page, "dqe");
  expect(erreurs).toEqual([]);
});
