// A project's resources in Chromium against the real service: the base catalogue's library made
// the default and copied, two of its prices cleared, a new project whose measured item uses an
// assembly sees its four resources priced from it, completes the two missing prices from the copy
// in one undo step, overrides one price for the project, and finds everything after a reload; in
// French and Arabic.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee, type FenetreEssai } from "./session";

const env = environnementE2e();

const BASE = "Veravidide VO — Abidjan";
const OUVRAGE = "Chape ciment lissée épaisseur 4 cm";
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

/** The cell of the row holding that text. */
function cellule(page: Page, texte: string, colonne: string) {
  return page
    .getByRole("row")
    .filter({ has: page.getByText(texte, { exact: true }) })
    .locator(`[data-colonne="${colonne}"]`);
}

interface RessourcesStockees {
  ouvrages: Record<string, { designation: string }>;
  ressources: Record<string, { designation: string }>;
  bibliotheques: Record<string, { nom: string; prix: Record<string, unknown> }>;
}

/** The resources state as stored in the page's database. */
function ressourcesStockees(page: Page): Promise<RessourcesStockees | null> {
  return page.evaluate(async () => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const demande = base
      .transaction("textes")
      .objectStore("textes")
      .get("korvane.ressources.prototype");
    const texte = await new Promise<unknown>((resoudre) => {
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
    });
    base.close();
    return typeof texte === "string"
      ? (JSON.parse(texte) as { state: { etat: RessourcesStockees } }).state.etat
      : null;
  });
}

/** Writes into the page's database a record of a project's store, keyed by project. */
async function ecrireMorceau(page: Page, cle: string[], valeur: unknown): Promise<void> {
  await page.evaluate(
    async ({ cle: chemin, texte }) => {
      const base = await (window as unknown as FenetreEssai).ouvrirBase();
      const transaction = base.transaction("morceaux", "readwrite");
      transaction.objectStore("morceaux").put(texte, chemin);
      await new Promise((resoudre) => {
        transaction.oncomplete = resoudre;
      });
      base.close();
    },
    { cle, texte: JSON.stringify(valeur) },
  );
}

async function lireMorceau(page: Page, cle: string[]): Promise<string | null> {
  return page.evaluate(async (chemin) => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const demande = base.transaction("morceaux").objectStore("morceaux").get(chemin);
    const texte = await new Promise<unknown>((resoudre) => {
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
    });
    base.close();
    return typeof texte === "string" ? texte : null;
  }, cle);
}

it("prices a new project from the default library, completes its missing prices in one undo step and overrides one", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));

  // the base catalogue's library, made the default, then copied with its 45 prices
  await page.goto("/ressources/bibliotheques");
  await page.getByRole("button", { name: "+ Nouvelle bibliothèque" }).click();
  const dialogue = page.getByRole("dialog");
  await dialogue.getByRole("radio", { name: /Bibliothèque de base/ }).check();
  await dialogue.getByLabel("Période").fill("2026");
  await page.keyboard.press("Enter");
  const carteBase = page.getByRole("article", { name: BASE, exact: true });
  await carteBase.getByRole("button", { name: "Définir par défaut" }).click();
  await carteBase.getByText("Par défaut").waitFor();
  await carteBase.getByRole("button", { name: "Dupliquer" }).click();
  await page.getByRole("article", { name: `${BASE} (copie)`, exact: true }).waitFor();

  // two prices cleared in the default library, which the Resources page shows
  await page.getByRole("link", { name: "Catalogue" }).click();
  for (const designation of ["Sable de lagune lavé", "Maçon qualifié"]) {
    await page.locator(".recherche-catalogue").fill(designation);
    await cellule(page, designation, "prix").click();
    await page.keyboard.press("Delete");
    await expect
      .poll(async () => sansBlancs(await cellule(page, designation, "prix").textContent()))
      .not.toContain("F CFA");
  }

  // a new project; its measured item is linked to the assembly through the pricing record
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Nouvelle affaire" }).first().click();
  const formulaire = page.getByRole("dialog", { name: "Nouvelle affaire" });
  await formulaire.getByLabel("Nom de l'affaire").fill("Villa Cocody");
  await formulaire.getByRole("button", { name: "Créer l'affaire" }).click();
  await page.waitForURL(/\/metre$/);
  const id = new URL(page.url()).pathname.split("/")[2] ?? "";
  const cleMetre = ["korvane.metre.prototype", "metres", id];
  await expect.poll(() => lireMorceau(page, cleMetre)).not.toBeNull();
  let ouvrageId = "";
  await expect
    .poll(async () => {
      const etat = await ressourcesStockees(page);
      const base = Object.values(etat?.bibliotheques ?? {}).find((b) => b.nom === BASE);
      ouvrageId =
        Object.entries(etat?.ouvrages ?? {}).find(([, o]) => o.designation === OUVRAGE)?.[0] ?? "";
      return [ouvrageId !== "", Object.keys(base?.prix ?? {}).length];
    })
    .toEqual([true, 43]);
  const arbre = JSON.parse((await lireMorceau(page, cleMetre)) ?? "") as {
    noeuds: Record<string, unknown>;
    enfants: Record<string, string[]>;
  };
  const lot = arbre.enfants.racine?.[0] ?? "";
  arbre.noeuds.p1 = {
    id: "p1",
    parent: lot,
    type: "poste",
    code: "1.1",
    designation: "Chape du séjour",
    unite: "m2",
    quantiteSaisie: "40",
    origine: "saisie",
    referencePlan: "",
    note: "",
  };
  arbre.enfants[lot] = ["p1", ...(arbre.enfants[lot] ?? [])];
  await ecrireMorceau(page, cleMetre, arbre);
  const poste = {
    source: "ouvrage",
    ouvrageId,
    composition: null,
    empreinteOrigine: null,
    debourse: "",
    benefice: "",
  };
  await ecrireMorceau(page, ["korvane.prix.prototype", "projets", id], {
    k: {},
    kParNature: {},
    beneficeLots: {},
    postes: { p1: poste },
  });
  await page.goto(`/affaires/${id}/bibliotheque`);

  // its four resources priced from the default library, two of them missing
  const resume = page.locator(".resume-ressources-projet");
  await expect
    .poll(async () => sansBlancs(await resume.textContent()))
    .toContain("4 ressources utilisées par le projet, dont 2 sans prix");
  expect(sansBlancs(await resume.textContent())).toContain(
    "Bibliothèque : 43 prix sur 45 ressources",
  );
  // the pricing page's tab counts them from the project's figures
  const ongletPrix = async (attendu: string) => {
    await page.goto(`/affaires/${id}/prix`);
    const onglet = page.locator("#onglet-prix-ressources");
    await expect.poll(async () => sansBlancs(await onglet.textContent())).toContain(attendu);
    await page.goto(`/affaires/${id}/bibliotheque`);
    await resume.waitFor();
  };
  await ongletPrix("2 sans prix");
  expect(await page.getByLabel("Bibliothèque du projet").inputValue()).not.toBe("");
  expect(
    sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "bibliotheque").textContent()),
  ).toBe("95 000 F CFA");
  expect(await cellule(page, "Sable de lagune lavé", "source").textContent()).toBe(
    "⚠ Sans prix, utilisée",
  );
  expect(await page.getByText("Devise XOF : celle de la bibliothèque du projet").count()).toBe(1);
  await capturer(page, "ressources-projet-manquants");

  // completion from the copy, into the project's library, in one undo step
  await page.getByRole("button", { name: "Compléter les 2 prix manquants" }).click();
  const completion = page.getByRole("dialog");
  await completion.getByRole("heading", { name: "Compléter 2 prix manquants" }).waitFor();
  expect(await completion.getByLabel("Prix retenu Sable de lagune lavé").inputValue()).toBe(
    "12000",
  );
  expect(await completion.getByLabel("Prix retenu Maçon qualifié").inputValue()).toBe("2500");
  await capturer(page, "ressources-projet-completion");
  await completion.getByRole("button", { name: "Enregistrer 2 prix" }).click();
  const manquants = async () =>
    /dont (\d+) sans prix/u.exec(sansBlancs(await resume.textContent()))?.[1];
  await expect.poll(manquants).toBe("0");
  expect(sansBlancs(await cellule(page, "Maçon qualifié", "bibliotheque").textContent())).toBe(
    "2 500 F CFA",
  );
  await page.locator("body").press("Control+z");
  await expect.poll(manquants).toBe("2");
  await page.locator("body").press("Control+y");
  await expect.poll(manquants).toBe("0");
  await ongletPrix("0 sans prix");

  // one price for this project only: the library's stays, the gap shows the saving
  await cellule(page, "Ciment CPJ 45 (tonne)", "projet").click();
  await page.keyboard.type("90000");
  await page.keyboard.press("Enter");
  await expect
    .poll(async () =>
      sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "projet").textContent()),
    )
    .toBe("90 000 F CFA");
  expect(sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "ecart").textContent())).toBe(
    "-5,3 %",
  );
  expect(await cellule(page, "Ciment CPJ 45 (tonne)", "source").textContent()).toBe(
    "Propre au projet",
  );
  expect(await page.getByText("1 prix propre au projet").count()).toBe(1);

  await page.reload();
  await expect.poll(manquants).toBe("0");
  expect(sansBlancs(await cellule(page, "Ciment CPJ 45 (tonne)", "projet").textContent())).toBe(
    "90 000 F CFA",
  );
  expect(
    sansBlancs(await cellule(page, "Sable de lagune lavé", "bibliotheque").textContent()),
  ).toBe("12 000 F CFA");
  await capturer(page, "ressources-projet");

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await page.getByText("سعر واحد خاص بالمشروع").waitFor();
  await capturer(page, "ressources-projet");
  expect(erreurs).toEqual([]);
});
