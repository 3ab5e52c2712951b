// Take-off grid benchmark, in Debian's Chromium on a production build: with a take-off of 50,000
// lines, the time from the Enter that commits one dimension to the painting of the item's new
// total, against the time of one frame measured on the same page (target: under one frame).
//   cd interface && node takeoff/bench/metre.mjs
/* global window */
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { build, preview } from "vite";

const CYCLES = 25;
const ECHAUFFEMENT = 3;
const racine = fileURLToPath(new URL("../../", import.meta.url));
const sortie = mkdtempSync(join(tmpdir(), "korvane-banc-metre-"));

function mediane(valeurs) {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.floor(triees.length / 2)];
}

await build({
  root: racine,
  logLevel: "error",
  build: {
    outDir: sortie,
    emptyOutDir: true,
    rollupOptions: { input: join(racine, "takeoff/bench/metre.html") },
  },
});
const serveur = await preview({
  root: racine,
  logLevel: "error",
  build: { outDir: sortie },
  preview: { host: "127.0.0.1", port: 0 },
});
const navigateur = await chromium.launch({
  executablePath: process.env.KORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});

try {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  await page.goto(`${serveur.resolvedUrls.local[0]}takeoff/bench/metre.html`);
  await page.waitForFunction(() => window.bancMetre !== undefined, null, { timeout: 120_000 });
  const cellule = page.locator("#metre-l1p1g1-longueur");
  await cellule.waitFor();

  const temps = [];
  for (let n = 0; n < ECHAUFFEMENT + CYCLES; n += 1) {
    await cellule.click();
    await page.evaluate(() => window.bancMetre.armer());
    // the first line's length is 4.5: each value differs from the one before
    await page.keyboard.type(n % 2 === 0 ? "6,5" : "7,5");
    await page.keyboard.press("Enter");
    const duree = await page.evaluate(() => window.bancMetre.resultat());
    if (n >= ECHAUFFEMENT) temps.push(duree);
  }
  const image = await page.evaluate(() => window.bancMetre.mesurerImage(120));
  const cycle = mediane(temps);

  console.log(`métré de 50 000 lignes : saisie d'une dimension → total du poste repeint`);
  console.log(`  cycle clavier → image : ${cycle.toFixed(1)} ms (médiane de ${CYCLES})`);
  console.log(`  une image à 60 Hz     : ${image.toFixed(1)} ms (mesurée sur la même page)`);
  console.log(`  rapport cycle / image : ${(cycle / image).toFixed(2)} (objectif < 1)`);
} finally {
  await navigateur.close();
  await new Promise((fin) => serveur.httpServer.close(fin));
  rmSync(sortie, { recursive: true, force: true });
}
