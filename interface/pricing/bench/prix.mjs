// Pricing grid benchmark, in Debian's Chromium on a production build: on the pricing page of the
// 5,000-item reference project, the time from the Enter that commits an item's direct cost to
// the painting of the item's new selling price, and to the painting of the project's new selling
// total (the project figures come from the background thread), each against one frame measured
// on the same page (target: the item under one frame).
//   cd interface && node pricing/bench/prix.mjs
/* global window, document */
import { mediane } from "../../bench/mesure.mjs";
import { avecBanc } from "../../bench/chromium.mjs";

const CYCLES = 25;
const ECHAUFFEMENT = 3;
const VALEURS = ["12345.5", "23456.25"];

async function mesurer(navigateur, adresse) {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  try {
    await page.goto(adresse);
    await page.waitForFunction(() => window.bancPrix !== undefined, null, { timeout: 120_000 });
    const poste = await page.evaluate(() => window.bancPrix.poste);
    const cellule = page.locator(`[id="grille-prix-${poste}-debourse"]`);
    await cellule.waitFor({ timeout: 120_000 });
    await page.waitForFunction(
      () => document.querySelector('[data-total="vente"]') !== null,
      null,
      {
        timeout: 120_000,
      },
    );
    const item = [];
    const total = [];
    for (let n = 0; n < ECHAUFFEMENT + CYCLES; n += 1) {
      await cellule.click();
      await page.evaluate(() => window.bancPrix.armer());
      await page.keyboard.type(VALEURS[n % 2]);
      await page.keyboard.press("Enter");
      const duree = await page.evaluate(() => window.bancPrix.pu.resultat());
      const dureeTotal = await page.evaluate(() => window.bancPrix.total.resultat());
      if (n >= ECHAUFFEMENT) {
        item.push(duree.cycle);
        total.push(dureeTotal.cycle);
      }
      // the next edit starts once the figures of this one are in
      await page.waitForTimeout(50);
    }
    const image = await page.evaluate(() => window.bancPrix.pu.mesurerImage(120));
    return { item, total, image };
  } finally {
    await page.close();
  }
}

function afficher(titre, temps, image) {
  const cycle = mediane(temps);
  const pire = Math.max(...temps);
  console.log(titre);
  console.log(
    `  cycle clavier → image : ${cycle.toFixed(1)} ms (médiane de ${CYCLES}, pire ${pire.toFixed(1)} ms)`,
  );
  console.log(`  une image à 60 Hz     : ${image.toFixed(1)} ms (mesurée sur la même page)`);
  console.log(`  rapport cycle / image : ${(cycle / image).toFixed(2)}`);
  console.log(`  rapport pire / image  : ${(pire / image).toFixed(2)}`);
}

await avecBanc("pricing/bench/banc.html", async (navigateur, adresse) => {
  const { item, total, image } = await mesurer(navigateur, adresse);
  afficher(
    "projet de référence (5 000 postes) : saisie d'un déboursé → PU du poste repeint (objectif ≤ 1)",
    item,
    image,
  );
  afficher("… → total de vente du projet repeint (chiffres du fil d'arrière-plan)", total, image);
});
