// The Resources page in Chromium against the real service: a catalogue of five resources built
// from the keyboard, a family revised and the revision undone in one step, an assembly composed
// with waste and a crew whose direct cost comes from the core, duplicated, then a reload; in
// Arabic the grid's arrows follow the reading direction.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee } from "./session";

const env = environnementE2e();

/** The cell of the row holding that text. */
function cellule(page: Page, texte: string, colonne: string) {
  return page
    .getByRole("row")
    .filter({ has: page.getByText(texte, { exact: true }) })
    .locator(`[data-colonne="${colonne}"]`);
}

async function taper(page: Page, ...saisies: string[]) {
  for (const saisie of saisies) {
    if (["Tab", "Enter", "Escape"].includes(saisie)) await page.keyboard.press(saisie);
    else await page.keyboard.type(saisie);
  }
}

/** Text with every kind of blank as a plain space. */
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

const RESSOURCES = [
  ["Ciment CPJ 45", "liants", "mat", "t", "95000"],
  ["Maçon", "main", "main", "h", "1500"],
  ["Manœuvre", "main", "main", "j", "5000"],
  ["Bétonnière 350 L", "engins", "matériel", "j", "25000"],
  ["Étanchéité toiture", "sous", "sous", "m2", "8500"],
] as const;

it("builds a catalogue and an assembly from the keyboard, revises, undoes and keeps them", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/ressources");
  await expect.poll(() => new URL(page.url()).pathname).toBe("/ressources/catalogue");
  await page.getByRole("heading", { name: "Le catalogue est vide" }).waitFor();

  for (const [designation, famille, nature, unite, prix] of RESSOURCES) {
    await page.getByRole("button", { name: "+ Ressource" }).first().focus();
    await page.keyboard.press("Enter");
    await taper(page, designation, "Tab", famille, "Tab", nature, "Tab", unite, "Tab");
    await taper(page, prix, "Enter");
  }
  await expect
    .poll(() => page.locator('[data-colonne="designation"]').allTextContents())
    .toEqual(RESSOURCES.map(([designation]) => designation));
  expect(await cellule(page, "Maçon", "code").textContent()).toBe("MAT-002");
  expect(await cellule(page, "Maçon", "nature").textContent()).toBe("Main-d'œuvre");
  expect(await cellule(page, "Bétonnière 350 L", "famille").textContent()).toBe(
    "Matériel & Engins",
  );
  expect(await cellule(page, "Étanchéité toiture", "unite").textContent()).toBe("m²");
  expect(sansBlancs(await cellule(page, "Ciment CPJ 45", "prix").textContent())).toBe(
    "95 000 F CFA",
  );
  expect(await page.locator(".compteurs-catalogue").textContent()).toBe("5 ressources");

  // +8 % on the binders' family, previewed with the exact new price, then undone in one step
  await page.getByRole("button", { name: "Réviser (%)" }).click();
  const dialogue = page.getByRole("dialog");
  await dialogue.getByLabel("Périmètre (famille)").selectOption("Liants & Bétons");
  await dialogue.getByLabel("Variation (%) — ex : +8 ou -5").fill("+8");
  await expect
    .poll(async () => sansBlancs(await dialogue.locator("[data-nouveau-prix]").textContent()))
    .toBe("102 600 F CFA");
  await capturer(page, "ressources-revision");
  await dialogue.getByRole("button", { name: "Appliquer à 1 prix" }).click();
  await expect
    .poll(async () => sansBlancs(await cellule(page, "Ciment CPJ 45", "prix").textContent()))
    .toBe("102 600 F CFA");
  await cellule(page, "Maçon", "designation").click();
  await page.keyboard.press("Control+Z");
  await expect
    .poll(async () => sansBlancs(await cellule(page, "Ciment CPJ 45", "prix").textContent()))
    .toBe("95 000 F CFA");
  expect(await cellule(page, "Ciment CPJ 45", "designation").count()).toBe(1);
  await capturer(page, "ressources-catalogue");

  // an assembly: two lines with waste typed in the grid, a crew of two trades with an output
  await page.getByRole("link", { name: "Ouvrages" }).click();
  await page.getByRole("button", { name: "+ Nouvel ouvrage" }).click();
  await page.getByLabel("Désignation").fill("Béton dosé à 350 kg");
  await page.getByLabel("Unité").fill("m3");
  await page.getByLabel("Unité").press("Enter");
  await page.getByRole("button", { name: "+ Ligne" }).click();
  await taper(page, "ciment", "Tab", "Tab", "0,35", "Tab", "Tab", "5", "Enter");
  await page.getByRole("button", { name: "+ Ligne" }).click();
  await taper(page, "betonniere", "Tab", "Tab", "0,1", "Enter");
  await page.getByRole("button", { name: /Équipe et rendement/ }).click();
  await page.getByLabel("Rendement").first().fill("8");
  await page.getByLabel("Rendement").first().press("Enter");
  await page.getByRole("button", { name: "+ Ajouter un membre" }).click();
  await page
    .getByLabel("Membre de l'équipe")
    .nth(0)
    .selectOption({ label: "Maçon · Main-d'œuvre" });
  await page.getByLabel("Nombre").nth(0).fill("2");
  await page.getByLabel("Nombre").nth(0).press("Enter");
  await page.getByRole("button", { name: "+ Ajouter un membre" }).click();
  await page
    .getByLabel("Membre de l'équipe")
    .nth(1)
    .selectOption({ label: "Manœuvre · Main-d'œuvre" });

  // 0.35 × 1.05 × 95 000 + 0.1 × 25 000 + 2 h × 1 500 + 0.125 j × 5 000
  const debourse = page.locator(".montant-debourse");
  await expect.poll(async () => sansBlancs(await debourse.textContent())).toBe("41 037,5 F CFA");
  expect(await cellule(page, "Maçon", "quantite").textContent()).toBe("2");
  expect(await cellule(page, "Manœuvre", "quantite").textContent()).toBe("0,125");
  expect(sansBlancs(await cellule(page, "Ciment CPJ 45", "montant").textContent())).toBe(
    "34 912,5 F CFA",
  );
  expect(sansBlancs(await page.locator(".cout-equipe").textContent())).toBe(
    "Équipe : 29 000 F CFA par jour · 3 625 F CFA par m³",
  );
  await capturer(page, "ressources-ouvrage");

  await page.getByRole("button", { name: "Dupliquer" }).click();
  await expect
    .poll(() => page.locator(".entree-ouvrage .texte-coupe").allTextContents())
    .toEqual(["Béton dosé à 350 kg", "Béton dosé à 350 kg (copie)"]);

  await page.reload();
  await page.getByRole("button", { name: /Béton dosé à 350 kg \(copie\)/ }).waitFor();
  await expect.poll(async () => sansBlancs(await debourse.textContent())).toBe("41 037,5 F CFA");
  await page.getByRole("link", { name: "Catalogue" }).click();
  await expect
    .poll(() => page.locator('[data-colonne="designation"]').allTextContents())
    .toEqual(RESSOURCES.map(([designation]) => designation));
  expect(await cellule(page, "Ciment CPJ 45", "usage").textContent()).toBe("2 ouvrages");

  // right to left: the left arrow goes to the next column in reading order
  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await cellule(page, "Maçon", "designation").click();
  const choisie = () =>
    page.locator('[role="gridcell"][aria-selected="true"]').getAttribute("data-colonne");
  await page.keyboard.press("ArrowLeft");
  await expect.poll(choisie).toBe("famille");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowRight");
  await expect.poll(choisie).toBe("code");
  await capturer(page, "ressources-catalogue");
  await page.getByRole("link", { name: "المنشآت" }).click();
  await page.locator(".montant-debourse").waitFor();
  await capturer(page, "ressources-ouvrage");
  expect(erreurs).toEqual([]);
});
