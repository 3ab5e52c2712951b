// Resources benchmark, in Debian's Chromium on a production build: with a catalogue of 5,000
// resources, the time from the Enter that commits a price to the painting of the cell's new
// price, and with an assembly of 200 lines, from the Enter that commits a quantity to the
// painting of the new direct cost, each against one frame measured on the same page (target:
// under one frame); then the mass revision of the 5,000 prices, against one frame per 1,000
// prices (target: ratio ≤ 1).
//   cd interface && node resources/bench/ressources.mjs
/* global window */
import { mediane } from "../../bench/mesure.mjs";
import { avecBanc } from "../../bench/chromium.mjs";

const CYCLES = 25;
const ECHAUFFEMENT = 3;
const REVISIONS = 9;

/** Keystroke-to-repaint cycles on one cell, the values alternating. */
async function mesurer(navigateur, adresse, idCellule, valeurs) {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  try {
    await page.goto(adresse);
    await page.waitForFunction(() => window.bancRessources !== undefined, null, {
      timeout: 120_000,
    });
    const cellule = page.locator(`[id="${idCellule}"]`);
    await cellule.waitFor();
    const temps = [];
    for (let n = 0; n < ECHAUFFEMENT + CYCLES; n += 1) {
      await cellule.click();
      await page.evaluate(() => window.bancRessources.armer());
      await page.keyboard.type(valeurs[n % 2]);
      await page.keyboard.press("Enter");
      const duree = await page.evaluate(() => window.bancRessources.resultat());
      if (n >= ECHAUFFEMENT) temps.push(duree.cycle);
    }
    const image = await page.evaluate(() => window.bancRessources.mesurerImage(120));
    const revisions = [];
    for (let n = 0; n < REVISIONS; n += 1) {
      revisions.push(await page.evaluate(() => window.bancRessources.reviser()));
    }
    return { cycle: mediane(temps), pire: Math.max(...temps), image, revisions };
  } finally {
    await page.close();
  }
}

function afficher(titre, { cycle, pire, image }) {
  console.log(titre);
  console.log(
    `  cycle clavier → image : ${cycle.toFixed(1)} ms (médiane de ${CYCLES}, pire ${pire.toFixed(1)} ms)`,
  );
  console.log(`  une image à 60 Hz     : ${image.toFixed(1)} ms (mesurée sur la même page)`);
  console.log(`  rapport cycle / image : ${(cycle / image).toFixed(2)} (objectif ≤ 1)`);
  console.log(`  rapport pire / image  : ${(pire / image).toFixed(2)}`);
}

await avecBanc("resources/bench/banc.html", async (navigateur, adresse) => {
  const catalogue = await mesurer(navigateur, adresse, "catalogue-r1-prix", ["6500", "7500"]);
  const ouvrage = await mesurer(
    navigateur,
    `${adresse}?vue=ouvrages`,
    "composition-o1-l1-quantite",
    ["2,5", "3,5"],
  );
  afficher("catalogue de 5 000 ressources : saisie d'un prix → prix repeint", catalogue);
  afficher("ouvrage de 200 lignes : saisie d'une quantité → déboursé sec repeint", ouvrage);
  const { revisions, image } = catalogue;
  const parMille = image * 5;
  console.log("révision en masse de 5 000 prix (±5 %, une étape d'annulation)");
  console.log(
    `  durée                 : ${mediane(revisions).toFixed(1)} ms (médiane de ${REVISIONS}, pire ${Math.max(...revisions).toFixed(1)} ms)`,
  );
  console.log(
    `  rapport / (1 image par 1 000 prix) : ${(mediane(revisions) / parMille).toFixed(2)} (objectif ≤ 1), pire ${(Math.max(...revisions) / parMille).toFixed(2)}`,
  );
});
