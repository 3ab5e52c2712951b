// The pricing page in Chromium against the real service: a measured project of three lots
// priced by subcontract, by an assembly found by search and by an entered cost, a lot's profit,
// the project's K changed and undone, a reload, and the page read-only once the tender is out.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import {
  attendreDessin,
  capturer,
  ecrireAffaires,
  pageConnectee,
  type FenetreEssai,
} from "./session";

const env = environnementE2e();

const AFFAIRE = { id: "5d0c3c1e-7a43-4f3e-9b7e-00000000b018", nom: "Centre de santé de Bouaké" };

const lot = (id: string, code: string, designation: string) => ({
  id,
  parent: "racine",
  type: "lot",
  code,
  designation,
});
const poste = (
  id: string,
  parent: string,
  code: string,
  designation: string,
  unite: string,
  quantite: string,
) => ({
  id,
  parent,
  type: "poste",
  code,
  designation,
  unite,
  quantiteSaisie: quantite,
  origine: "saisie",
  referencePlan: "",
  note: "",
});

const METRE = {
  noeuds: Object.fromEntries(
    [
      lot("l1", "1", "Gros œuvre"),
      poste("p11", "l1", "1.1", "Béton armé pour poteaux", "m³", "12"),
      poste("p12", "l1", "1.2", "Maçonnerie d'agglos", "m²", "150"),
      lot("l2", "2", "Menuiserie"),
      poste("p21", "l2", "2.1", "Portes isoplanes", "u", "8"),
      lot("l3", "3", "Peinture"),
      poste("p31", "l3", "3.1", "Peinture des murs", "m²", "300"),
    ].map((noeud) => [noeud.id, noeud]),
  ),
  enfants: { racine: ["l1", "l2", "l3"], l1: ["p11", "p12"], l2: ["p21"], l3: ["p31"] },
};

const MAJ = "2026-01-05T00:00:00.000Z";
const RESSOURCES = {
  ressources: {
    r1: { id: "r1", code: "MAT-001", designation: "Ciment CPJ 45", unite: "t", nature: "materiau" },
    r2: { id: "r2", code: "MO-001", designation: "Maçon", unite: "h", nature: "main_oeuvre" },
  },
  ordreRessources: ["r1", "r2"],
  bibliotheques: {
    b1: {
      id: "b1",
      nom: "Prix Bouaké 2026",
      zone: "Bouaké",
      devise: "XOF",
      periode: "2026",
      prix: { r1: { valeur: "100000", majLe: MAJ }, r2: { valeur: "5000", majLe: MAJ } },
    },
  },
  ordreBibliotheques: ["b1"],
  ouvrages: {
    o1: {
      id: "o1",
      code: "OUV-001",
      designation: "Béton armé poteaux",
      unite: "m³",
      lignes: [
        { id: "c1", ressourceId: "r1", quantite: "0.35", perte: "" },
        { id: "c2", ressourceId: "r2", quantite: "8", perte: "" },
      ],
    },
  },
  ordreOuvrages: ["o1"],
  bibliothequeActive: "b1",
  affectations: {},
  surcharges: {},
};

/** Writes the resources state from a document of the same origin that runs no application, so
 * that no write the application still holds lands over it. */
async function ecrireRessources(page: Page) {
  const feuille = await page.evaluate(
    () => document.querySelector<HTMLLinkElement>('link[rel="stylesheet"]')?.href,
  );
  if (feuille === undefined) throw new Error("feuille de style introuvable");
  await page.goto(feuille);
  await page.evaluate(async (etat) => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const transaction = base.transaction(["textes"], "readwrite");
    transaction
      .objectStore("textes")
      .put(JSON.stringify({ state: { etat }, version: 0 }), "korvane.ressources.prototype");
    await new Promise((resoudre) => {
      transaction.oncomplete = resoudre;
    });
    base.close();
  }, RESSOURCES);
}

function cellule(page: Page, texte: string, colonne: string) {
  return page
    .getByRole("row")
    .filter({ has: page.getByText(texte, { exact: true }) })
    .locator(`[data-colonne="${colonne}"]`);
}

/** Text with every kind of blank as a plain space. */
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ").trim();

const texteCellule = async (page: Page, designation: string, colonne: string) =>
  sansBlancs(await cellule(page, designation, colonne).textContent());

/** Selects the cell, types the text and commits it with Enter. */
async function saisir(page: Page, designation: string, colonne: string, texte: string) {
  await cellule(page, designation, colonne).click();
  await page.keyboard.type(texte);
  await page.keyboard.press("Enter");
}

/** The selling unit price of a direct cost with the company's K, rounded to the unit half-up:
 * d × (1 + FC) / (1 − (FG + FA + A + B)), worked out here in integers of hundredths of a percent. */
function puAttendu(debourse: number, fc: number, fg: number, fa: number, a: number, b: number) {
  const numerateur = BigInt(debourse) * BigInt(100 + fc);
  const denominateur = BigInt(100 - (fg + fa + a + b));
  const quotient = numerateur / denominateur;
  const reste = numerateur % denominateur;
  return Number(reste * 2n >= denominateur ? quotient + 1n : quotient);
}

const groupes = (n: number) => n.toLocaleString("fr-FR").replace(/\s/gu, " ");

it("prices a measured project, undoes a K change, keeps it all and freezes it", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  page.setDefaultTimeout(10_000);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/");
  await attendreDessin(page);
  await ecrireAffaires(page, [{ ...AFFAIRE, metre: METRE }]);
  await ecrireRessources(page);
  await page.goto(`/affaires/${AFFAIRE.id}/prix`);
  await page.getByRole("grid").waitFor();
  await expect.poll(() => texteCellule(page, "Peinture des murs", "pu")).toBe("à chiffrer");
  expect(await texteCellule(page, "Portes isoplanes", "quantite")).toBe("8");

  // a subcontract price for the doors
  await saisir(page, "Portes isoplanes", "source", "Sous");
  expect(await texteCellule(page, "Portes isoplanes", "source")).toBe("Sous-traitance");
  await saisir(page, "Portes isoplanes", "debourse", "45000");
  const puPortes = puAttendu(45000, 10, 12, 0, 3, 10);
  await expect
    .poll(() => texteCellule(page, "Portes isoplanes", "pu"))
    .toBe(`${groupes(puPortes)} F CFA`);

  // the columns are linked to the assembly found by search
  await saisir(page, "Béton armé pour poteaux", "ouvrage", "poteaux");
  expect(await texteCellule(page, "Béton armé pour poteaux", "ouvrage")).toContain(
    "Béton armé poteaux",
  );
  // 0.35 t × 100 000 + 8 h × 5 000
  await expect
    .poll(() => texteCellule(page, "Béton armé pour poteaux", "debourse"))
    .toBe(`${groupes(75000)} F CFA`);

  // an entered cost for the painting, whose lot makes a profit of 5 %
  await saisir(page, "Peinture des murs", "source", "Déboursé");
  await saisir(page, "Peinture des murs", "debourse", "2500");
  await saisir(page, "Peinture", "benefice", "5");
  expect(await texteCellule(page, "Peinture des murs", "benefice")).toBe("5 %");
  await expect
    .poll(() => texteCellule(page, "Peinture des murs", "pu"))
    .toBe(`${groupes(puAttendu(2500, 10, 12, 0, 3, 5))} F CFA`);
  const venteAvant = sansBlancs(await page.locator('[data-total="vente"]').textContent());

  // the project's profit at 15 %: every price and the total move
  await page.getByRole("button", { name: /Coefficient K du projet/ }).click();
  const champBenefice = page.getByLabel("Bénéfice", { exact: true });
  await champBenefice.fill("15");
  await champBenefice.press("Enter");
  await expect
    .poll(() => texteCellule(page, "Portes isoplanes", "pu"))
    .toBe(`${groupes(puAttendu(45000, 10, 12, 0, 3, 15))} F CFA`);
  await expect
    .poll(async () => sansBlancs(await page.locator('[data-total="vente"]').textContent()))
    .not.toBe(venteAvant);
  expect(await texteCellule(page, "Peinture des murs", "pu")).toBe(
    `${groupes(puAttendu(2500, 10, 12, 0, 3, 5))} F CFA`,
  );
  await capturer(page, "prix-k");

  // undo from the keyboard, outside any field
  await cellule(page, "Portes isoplanes", "code").click();
  await page.keyboard.press("Control+z");
  await expect
    .poll(() => texteCellule(page, "Portes isoplanes", "pu"))
    .toBe(`${groupes(puPortes)} F CFA`);

  // everything survives a reload
  await page.waitForTimeout(1200);
  await page.reload();
  await page.getByRole("grid").waitFor();
  await expect
    .poll(() => texteCellule(page, "Portes isoplanes", "pu"))
    .toBe(`${groupes(puPortes)} F CFA`);
  expect(await texteCellule(page, "Béton armé pour poteaux", "ouvrage")).toContain(
    "Béton armé poteaux",
  );
  expect(await texteCellule(page, "Peinture", "benefice")).toBe("5 %");
  await capturer(page, "prix-grille");

  // the overview's point to check leads to its item, selected in the pricing grid
  await page.getByRole("link", { name: "Aperçu" }).click();
  await page.getByRole("link", { name: "1.2 Maçonnerie d'agglos" }).click();
  await expect.poll(() => new URL(page.url()).search).toBe("?poste=p12");
  await expect
    .poll(() => page.getByRole("row", { selected: true }).textContent())
    .toContain("Maçonnerie d'agglos");

  // once the tender is out, the grid and the panel are read-only and show the frozen prices
  await page.getByRole("button", { name: "Remettre l'offre" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Remettre l'offre" }).click();
  await expect.poll(() => page.getByRole("grid").getAttribute("aria-readonly")).toBe("true");
  expect(await page.getByRole("button", { name: "Lier automatiquement" }).count()).toBe(0);
  expect(await texteCellule(page, "Portes isoplanes", "pu")).toBe(`${groupes(puPortes)} F CFA`);
  await cellule(page, "Portes isoplanes", "debourse").dblclick();
  await page.keyboard.type("1");
  expect(await page.locator(".editeur").count()).toBe(0);
  expect(erreurs).toEqual([]);
});

it("links items automatically, edits a composition for the project only, then goes back to the library", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  page.setDefaultTimeout(10_000);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/");
  await attendreDessin(page);
  await ecrireAffaires(page, [{ ...AFFAIRE, metre: METRE }]);
  await ecrireRessources(page);
  await page.goto(`/affaires/${AFFAIRE.id}/prix`);
  await page.getByRole("grid", { name: "Lignes du métré" }).waitFor();

  // the columns' item is proposed the assembly of the same words and unit, ticked
  await page.getByRole("button", { name: "Lier automatiquement" }).click();
  const dialogue = page.getByRole("dialog");
  await dialogue.getByText("Lier les lignes aux ouvrages de la bibliothèque").waitFor();
  await expect.poll(() => dialogue.getByRole("checkbox").first().isChecked()).toBe(true);
  await capturer(page, "prix-liaison");
  await dialogue.getByRole("button", { name: "Lier (1)" }).click();
  await expect.poll(() => dialogue.count()).toBe(0);
  await expect
    .poll(() => texteCellule(page, "Béton armé pour poteaux", "debourse"))
    .toBe(`${groupes(75000)} F CFA`);

  // a quantity changed in the item's detail makes the project's own copy
  await cellule(page, "Béton armé pour poteaux", "code").click();
  const composition = page.getByRole("grid", { name: "Composition" });
  const detail = page.locator(".prix-detail");
  await expect.poll(() => detail.locator(".puce-lien").textContent()).toBe("Bibliothèque");
  await composition.locator('[data-colonne="quantite"]').first().click();
  await page.keyboard.type("0.4");
  await page.keyboard.press("Enter");
  await expect.poll(() => detail.locator(".puce-lien").textContent()).toBe("modifié");
  // 0.4 t × 100 000 + 8 h × 5 000
  await expect
    .poll(() => texteCellule(page, "Béton armé pour poteaux", "debourse"))
    .toBe(`${groupes(80000)} F CFA`);
  await capturer(page, "prix-detail-copie");

  // back to the library, once confirmed
  await detail.getByRole("button", { name: "Revenir à la bibliothèque" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Revenir à la bibliothèque" }).click();
  await expect.poll(() => detail.locator(".puce-lien").textContent()).toBe("Bibliothèque");
  await expect
    .poll(() => texteCellule(page, "Béton armé pour poteaux", "debourse"))
    .toBe(`${groupes(75000)} F CFA`);

  // an item with no close assembly gets an empty one of its own name
  await cellule(page, "Peinture des murs", "code").click();
  await detail.getByRole("button", { name: "Créer un ouvrage vide" }).click();
  await expect
    .poll(() => texteCellule(page, "Peinture des murs", "ouvrage"))
    .toContain("Peinture des murs");
  expect(erreurs).toEqual([]);
});

it("draws the pricing page right to left in Arabic", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse, "ar");
  await page.goto("/");
  await attendreDessin(page);
  await ecrireAffaires(page, [
    {
      ...AFFAIRE,
      metre: METRE,
      prix: {
        k: {},
        kParNature: {},
        beneficeLots: { l3: "5" },
        postes: {
          p11: {
            source: "ouvrage",
            ouvrageId: "o1",
            composition: null,
            empreinteOrigine: null,
            debourse: "",
            benefice: "",
          },
          p21: {
            source: "sous_traitance",
            ouvrageId: null,
            composition: null,
            empreinteOrigine: null,
            debourse: "45000",
            benefice: "",
          },
        },
      },
    },
  ]);
  await ecrireRessources(page);
  await page.goto(`/affaires/${AFFAIRE.id}/prix`);
  await page.getByRole("grid").waitFor();
  expect(await page.evaluate(() => document.documentElement.dir)).toBe("rtl");
  await expect.poll(() => page.locator('[data-total="vente"]').count()).toBe(1);
  await capturer(page, "prix-grille");
});
