// The execution budget and the price increase simulation in Chromium against the real service:
// three demonstration projects (one won, one submitted, one in study); actual costs entered on
// the won one by the keyboard and by a pasted block, the projected cost and the variances
// checked against the core over the records the page stored; then +8 % on materials simulated
// over the three projects and checked the same way. French and Arabic screenshots.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import type { CoutReel } from "../enregistrements/couts";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { EntreesProjet } from "../valeurs/chiffrage";
import { environnementE2e } from "./environnement";
import { capturer, pageConnectee, type FenetreEssai } from "./session";

const env = environnementE2e();

const chiffres = (texte: string | null) => (texte ?? "").replace(/[^\d-]/gu, "");
const sansBlancs = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ").trim();
/** A core amount as the screen shows it: rounded half-up to units, digits only. */
const enUnites = (texte: string) => {
  const [entier = "0", fraction = ""] = texte.replace("-", "").split(".");
  const arrondi = BigInt(entier) + ((fraction[0] ?? "0") >= "5" ? 1n : 0n);
  return `${texte.startsWith("-") && arrondi !== 0n ? "-" : ""}${String(arrondi)}`;
};

async function genererDemo(page: Page, adresse: string) {
  await page.goto(adresse);
  await page.getByRole("button", { name: "Projet de démonstration" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Générer" }).click();
  await page.waitForURL(/\/affaires\/[^/]+\/apercu$/u);
  return page.url().replace(/\/apercu$/u, "");
}

async function agir(page: Page, action: string) {
  await page.locator(".entete-affaire").getByRole("button", { name: action }).click();
  await page.getByRole("dialog").getByRole("button", { name: action }).click();
  await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
}

/** Every store the page saved, read back from its database once its writes have left. */
async function enregistrements(page: Page) {
  await page.waitForTimeout(1500);
  return page.evaluate(async () => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const lire = <T>(magasin: string) =>
      new Promise<[IDBValidKey[], T[]]>((resoudre) => {
        const store = base.transaction(magasin).objectStore(magasin);
        const cles = store.getAllKeys();
        const valeurs = store.getAll();
        valeurs.onsuccess = () => {
          resoudre([cles.result, valeurs.result as T[]]);
        };
      });
    const [clesTextes, textes] = await lire<unknown>("textes");
    const [clesMorceaux, morceaux] = await lire<string>("morceaux");
    // an envelope is kept as an object, a preference as a plain text
    const lu = (valeur: unknown): unknown => {
      if (typeof valeur !== "string") return valeur;
      try {
        return JSON.parse(valeur);
      } catch {
        return valeur;
      }
    };
    const etats: Record<string, Record<string, unknown>> = {};
    clesTextes.forEach((cle, i) => {
      const enveloppe = lu(textes[i]) as { state?: Record<string, unknown> } | null;
      if (enveloppe?.state) etats[cle as string] = { ...enveloppe.state };
    });
    clesMorceaux.forEach((cle, i) => {
      const [magasin = "", champ = "", id = ""] = cle as string[];
      const etat = (etats[magasin] ??= {});
      const carte = (etat[champ] ??= {}) as Record<string, unknown>;
      carte[id] = lu(morceaux[i]);
    });
    base.close();
    return etats;
  });
}

it("follows a won project's budget and simulates +8 % on materials over three projects", async () => {
  const { fonctions: noyau } = await chargerNoyauNode();
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  page.setDefaultTimeout(15_000);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));

  const gagnee = await genererDemo(page, "/affaires");
  const remise = await genererDemo(page, "/parametres/donnees");
  await genererDemo(page, "/parametres/donnees");

  // the budget is greyed, with its reason, until the contract is won
  await page.goto(`${gagnee}/apercu`);
  const entree = page.locator(".menu-affaire [aria-disabled=true]", { hasText: "Budget" });
  expect(await entree.getAttribute("data-infobulle")).toBe(
    "Disponible après la signature du marché (affaire gagnée).",
  );
  for (const adresse of [gagnee, remise]) {
    await page.goto(`${adresse}/offre`);
    await page.locator(".page-offre").getByRole("button", { name: "Remettre l'offre" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Remettre l'offre" }).click();
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
  }
  await page.goto(`${gagnee}/apercu`);
  await agir(page, "Marché gagné");
  await page.locator(".menu-affaire").getByRole("link", { name: "Budget" }).click();
  const section = page.locator(".page-budget");
  await section.locator(".tableau-budget").waitFor();
  const indicateur = (nom: string) =>
    section.locator(`[data-indicateur=${nom}] dd`).first().textContent().then(chiffres);
  expect(await indicateur("marche")).toBe("36813566");
  expect(await section.getByText("Aucun coût saisi.").count()).toBe(1);

  // one cost by the keyboard: Tab through the line, Enter adds it
  const libelle = section.getByRole("textbox", { name: "Libellé (fournisseur, objet)" });
  await libelle.click();
  await page.keyboard.type("Ciment CPJ 45 — SOCOCIM");
  await page.keyboard.press("Tab");
  await page.keyboard.type("FA-2026-118");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.type("4 850 000");
  await page.keyboard.press("Enter");
  await expect.poll(() => section.locator(".tableau-couts tbody tr").count()).toBe(1);
  expect(await libelle.inputValue()).toBe("");

  // a block copied from a spreadsheet, pasted into the label field; one bad row adds nothing
  const coller = (texte: string) =>
    libelle.evaluate((champ, contenu) => {
      const donnees = new DataTransfer();
      donnees.setData("text/plain", contenu);
      champ.dispatchEvent(new ClipboardEvent("paste", { clipboardData: donnees, bubbles: true }));
    }, texte);
  const lots = await section
    .getByRole("combobox", { name: "Lot" })
    .locator("option")
    .allTextContents();
  const bloc = [
    "Date\tLibellé\tN° de facture\tLot\tNature\tMontant HT",
    `05/12/2026\tMaçons — quinzaine 1\tPAIE-01\t${lots[1] ?? ""}\tMain-d'œuvre\t1 250 000`,
    `08/12/2026\tLocation bétonnière\tLOC-7\t${lots[0] ?? ""}\tMatériel\t385.000,50`,
    "10/12/2026\tGardiennage\t\tHors lot\tFrais de chantier\t150000",
  ];
  await coller([...bloc, "12/13/2026\tSable\t\t\t\t90 000"].join("\n"));
  const alerte = section.getByRole("alert");
  expect(sansBlancs(await alerte.textContent())).toContain(
    "Ligne 5 : date illisible « 12/13/2026 »",
  );
  expect(await section.locator(".tableau-couts tbody tr").count()).toBe(1);
  await coller(bloc.join("\r\n"));
  await section.getByText("Coûts ajoutés depuis le presse-papiers : 3").waitFor();
  await expect.poll(() => section.locator(".tableau-couts tbody tr").count()).toBe(4);

  // the screen's figures are the core's over what the page stored
  const etats = await enregistrements(page);
  const id = gagnee.split("/").at(-1) ?? "";
  const entrees = (affaireId: string): EntreesProjet =>
    ({
      affaire: (etats["korvane.affaires.prototype"]?.affaires as Record<string, unknown>)[
        affaireId
      ],
      metre: (etats["korvane.metre.prototype"]?.metres as Record<string, unknown>)[affaireId],
      prix: (etats["korvane.prix.prototype"]?.projets as Record<string, unknown>)[affaireId],
      ressources: etats["korvane.ressources.prototype"]?.etat,
      parametres: etats["korvane.parametres.prototype"],
    }) as unknown as EntreesProjet;
  const couts = (etats["korvane.couts.prototype"]?.couts as Record<string, CoutReel[]>)[id] ?? [];
  expect(couts.map((c) => [c.libelle, c.montant])).toEqual([
    ["Ciment CPJ 45 — SOCOCIM", "4850000"],
    ["Maçons — quinzaine 1", "1250000"],
    ["Location bétonnière", "385000.5"],
    ["Gardiennage", "150000"],
  ]);
  const budget = noyau.calculBudget(entrees(id), couts);
  if (!budget.ok) throw new Error(JSON.stringify(budget.erreur));
  const { totaux } = budget.resultat;
  expect(totaux.reel).toBe("6635000.5");
  for (const nom of ["budget", "reel", "projete", "margePrevue", "margeProjetee"] as const) {
    expect(await indicateur(nom)).toBe(enUnites(totaux[nom]));
  }
  // the overruns the core finds are the rows the screen marks
  const depassees = budget.resultat.lignes.filter(
    (l) => !l.ecart.startsWith("-") && l.ecart !== "0",
  );
  expect(depassees.length).toBeGreaterThan(0);
  expect(
    await section.locator(".tableau-budget tr[data-categorie] td.ecart-depassement").count(),
  ).toBe(
    depassees.filter(
      (l) => l.lot === "racine" || budget.resultat.lots.some((lot) => lot.id === l.lot),
    ).length,
  );
  await section.locator("h2").scrollIntoViewIfNeeded();
  await capturer(page, "budget");

  // +8 % on materials over the three projects: the won one, the submitted one, the study
  await page.goto("/affaires");
  await page.getByRole("button", { name: "Simuler une hausse" }).click();
  const dialogue = page.getByRole("dialog", { name: "Impact d'une hausse de prix" });
  await dialogue.getByRole("textbox", { name: "Hausse en %" }).fill("8");
  const rangees = dialogue.locator("tbody tr");
  await expect.poll(() => rangees.count()).toBe(3);
  const ordre = etats["korvane.affaires.prototype"]?.ordre as string[];
  const simulation = noyau.simulerHausse(
    ordre.map((affaireId) => entrees(affaireId)),
    entrees(id).ressources,
    entrees(id).parametres,
    [{ id: "r", nature: "materiau", mot: "", pourcent: "8" }],
  );
  if (!simulation.ok) throw new Error(JSON.stringify(simulation.erreur));
  expect(simulation.resultat.map((l) => l.groupe).sort()).toEqual(["etude", "fige", "fige"]);
  for (const [rang, ligne] of simulation.resultat.entries()) {
    const cellules = await rangees.nth(rang).locator("td").allTextContents();
    expect(chiffres(cellules[2] ?? "")).toBe(enUnites(ligne.totalHt ?? ""));
    expect(chiffres(cellules[3] ?? "")).toBe(enUnites(ligne.surcout));
    expect(ligne.surcout).not.toBe("0");
    const effet = sansBlancs(cellules[4] ?? "");
    if (ligne.groupe === "fige") {
      expect(effet).toBe(
        `Marge perdue : ${(ligne.margePerdue ?? "").replace(".", ",")} % du montant`,
      );
    } else {
      expect(chiffres(effet.split("+")[0] ?? "")).toBe(enUnites(ligne.totalApres ?? ""));
    }
  }
  await capturer(page, "hausse");

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.goto(`${gagnee}/budget`);
  await section.locator(".tableau-budget").waitFor();
  await capturer(page, "budget");
  await page.goto("/affaires");
  await page.getByRole("button", { name: "محاكاة ارتفاع الأسعار" }).click();
  await page.locator(".dialogue-hausse input.nombre").fill("8");
  await expect.poll(() => page.locator(".dialogue-hausse tbody tr").count()).toBe(3);
  await capturer(page, "hausse");
  expect(erreurs).toEqual([]);
});
