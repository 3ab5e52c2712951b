// Take-off grid benchmark, in Debian's Chromium on a production build: with a take-off of 50,000
// lines, the time from the Enter that commits one dimension to the painting of the item's new
// total, against the time of one frame measured on the same page (target: under one frame).
// Two pages: the grid alone, then the project page as the application shows it (menu, header,
// project figures, synchronisation engine), typed at a typist's pace with pauses long enough
// for the engine to save. On each page, a typing run of 100 keystrokes counts the page's tasks
// longer than 50 ms (target: none).
//   cd interface && node takeoff/bench/metre.mjs
/* global window */
import { mediane } from "../../bench/mesure.mjs";
import { avecBanc } from "../../bench/chromium.mjs";

const CYCLES = 25;
const ECHAUFFEMENT = 3;
const FRAPPES = 100;

const attendre = (ms) => new Promise((fin) => setTimeout(fin, ms));

/** Keystroke-to-repaint cycles on one page, with `pause(n)` milliseconds after cycle n. */
async function mesurer(navigateur, adresse, pause) {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  try {
    await page.goto(adresse);
    await page.waitForFunction(() => window.bancMetre !== undefined, null, { timeout: 120_000 });
    const cellule = page.locator("#metre-l1p1g1-longueur");
    await cellule.waitFor();
    const temps = [];
    const depuisTouche = [];
    for (let n = 0; n < ECHAUFFEMENT + CYCLES; n += 1) {
      await cellule.click();
      await page.evaluate(() => window.bancMetre.armer());
      // the first line's length is 4.5: each value differs from the one before
      await page.keyboard.type(n % 2 === 0 ? "6,5" : "7,5");
      await page.keyboard.press("Enter");
      const duree = await page.evaluate(() => window.bancMetre.resultat());
      if (n >= ECHAUFFEMENT) {
        temps.push(duree.cycle);
        depuisTouche.push(duree.depuisTouche);
      }
      await attendre(pause(n));
    }
    const image = await page.evaluate(() => window.bancMetre.mesurerImage(120));
    await page.evaluate(() => window.bancMetre.observerTaches());
    for (let n = 0; n < FRAPPES; n += 1) {
      await cellule.click();
      await page.keyboard.type(n % 2 === 0 ? "6,5" : "7,5");
      await page.keyboard.press("Enter");
      await attendre(pause(n));
    }
    await attendre(1500);
    const taches = await page.evaluate(() => window.bancMetre.tachesLongues());
    return {
      taches,
      cycle: mediane(temps),
      pire: Math.max(...temps),
      touche: mediane(depuisTouche),
      pireTouche: Math.max(...depuisTouche),
      image,
    };
  } finally {
    await page.close();
  }
}

function afficher(titre, { cycle, pire, touche, pireTouche, image, taches }) {
  console.log(titre);
  console.log(
    `  cycle clavier → image : ${cycle.toFixed(1)} ms (médiane de ${CYCLES}, pire ${pire.toFixed(1)} ms)`,
  );
  console.log(
    `  depuis la touche      : ${touche.toFixed(1)} ms (médiane, pire ${pireTouche.toFixed(1)} ms : attente de la page comprise)`,
  );
  console.log(`  une image à 60 Hz     : ${image.toFixed(1)} ms (mesurée sur la même page)`);
  console.log(`  rapport cycle / image : ${(cycle / image).toFixed(2)} (objectif ≤ 1)`);
  console.log(`  rapport pire / image  : ${(pire / image).toFixed(2)} (objectif ≤ 2)`);
  console.log(
    `  tâches > 50 ms        : ${taches.nombre} sur ${FRAPPES} frappes, la plus longue ${taches.plusLongue.toFixed(0)} ms (objectif 0)`,
  );
}

await avecBanc("takeoff/bench/banc.html", async (navigateur, adresse) => {
  const grille = await mesurer(navigateur, adresse, () => 0);
  // a quarter of a second between edits, and every fifth a pause past the engine's 1 s delay
  const projet = await mesurer(navigateur, `${adresse}?vue=projet`, (n) =>
    n % 5 === 4 ? 1500 : 250,
  );
  afficher(
    "métré de 50 000 lignes, grille seule : saisie d'une dimension → total du poste repeint",
    grille,
  );
  afficher(
    "même saisie sur la page du projet (menu, en-tête, calcul du projet, synchronisation)",
    projet,
  );
});
