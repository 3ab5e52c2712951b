// Claims benchmark, in Debian's Chromium on a production build: on the claims page of the
// 5,000-item reference project with 24 claims entering every item, the time from the Enter that
// commits an item's cumulative quantity in the draft to the painting of the item's new period
// amount, and to the painting of the claim's new net payable (the whole series comes from the
// background thread), each against one frame measured on the same page (target: the item under
// one frame).
//   cd interface && node execution/bench/situations.mjs
/* global window, document */
import { mediane } from "../../bench/mesure.mjs";
import { avecBanc } from "../../bench/chromium.mjs";

const CYCLES = 15;
const ECHAUFFEMENT = 2;
const VALEURS = ["37.5", "41.25"];

async function mesurer(navigateur, adresse) {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  try {
    page.on("pageerror", (erreur) => console.error("page :", erreur.stack));
    page.on("console", (message) => {
      if (message.type() === "error") console.error("console :", message.text());
    });
    await page.goto(adresse);
    await page.waitForFunction(() => window.bancSituations !== undefined, null, {
      timeout: 120_000,
    });
    const poste = await page.evaluate(() => window.bancSituations.poste);
    const cellule = page.locator(`[id="grille-situation-${poste}-cumul"]`);
    await cellule.waitFor({ timeout: 120_000 });
    await page.waitForFunction(
      () => document.querySelector('.recap-situation[aria-busy="false"] [data-recap="net"]'),
      null,
      { timeout: 120_000 },
    );
    const item = [];
    const net = [];
    for (let n = 0; n < ECHAUFFEMENT + CYCLES; n += 1) {
      await cellule.click();
      await page.evaluate(() => window.bancSituations.armer());
      await page.keyboard.type(VALEURS[n % 2]);
      await page.keyboard.press("Enter");
      const duree = await page.evaluate(() => window.bancSituations.montant.resultat());
      const dureeNet = await page.evaluate(() => window.bancSituations.net.resultat());
      if (n >= ECHAUFFEMENT) {
        item.push(duree.cycle);
        net.push(dureeNet.cycle);
      }
      // the next edit starts once the series of this one is in
      await page.waitForFunction(
        () => document.querySelector('.recap-situation[aria-busy="false"]'),
        null,
        { timeout: 120_000 },
      );
    }
    const image = await page.evaluate(() => window.bancSituations.montant.mesurerImage(120));
    return { item, net, image };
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

await avecBanc("execution/bench/banc.html", async (navigateur, adresse) => {
  const { item, net, image } = await mesurer(navigateur, adresse);
  afficher(
    "24 situations d'un projet de 5 000 postes : saisie d'un cumul → montant de la période du poste repeint (objectif ≤ 1)",
    item,
    image,
  );
  afficher("… → net à payer repeint (série entière du fil d'arrière-plan)", net, image);
});
