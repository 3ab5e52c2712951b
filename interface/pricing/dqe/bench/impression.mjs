// Print layout of the bill of quantities, in Debian's Chromium on a production build: the
// printable document of the 5,000-item reference project drawn and laid out on the page, then
// paginated by Chromium's printing into an A4 PDF, each against the project's own calculProjet
// timed on the same page in the same run (alternating rounds).
//   cd interface && node pricing/dqe/bench/impression.mjs
/* global window */
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { build, preview } from "vite";
import { mediane } from "../../../bench/mesure.mjs";

const TOURS = 7;
const racine = fileURLToPath(new URL("../../../", import.meta.url));
const sortie = mkdtempSync(join(tmpdir(), "korvane-banc-impression-"));

/** Pages of a PDF written by Chromium: its page objects. */
const nombrePages = (pdf) =>
  pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-z])/gu)?.length ?? 0;

async function mesurer(page) {
  await page.waitForFunction(() => window.bancImpression !== undefined, null, {
    timeout: 180_000,
  });
  const tours = { calcul: [], mise: [], pdf: [] };
  let pages = 0;
  for (let n = 0; n <= TOURS; n += 1) {
    const calcul = await page.evaluate(() => window.bancImpression.calcul());
    const mise = await page.evaluate(() => window.bancImpression.mise());
    const debut = performance.now();
    const pdf = await page.pdf({ preferCSSPageSize: true });
    const duree = performance.now() - debut;
    pages = nombrePages(pdf);
    // the first round warms the module, the drawing and the printing up
    if (n === 0) continue;
    tours.calcul.push(calcul);
    tours.mise.push(mise);
    tours.pdf.push(duree);
  }
  return { tours, pages };
}

function ligne(titre, temps, reference) {
  const mediant = mediane(temps);
  const pire = Math.max(...temps);
  const rapports = temps.map((t, i) => t / reference[i]);
  console.log(
    `  ${titre.padEnd(44)} ${mediant.toFixed(0).padStart(6)} ms (pire ${pire.toFixed(0)} ms)` +
      `   rapport au calcul : ${mediane(rapports).toFixed(2)} (pire ${Math.max(...rapports).toFixed(2)})`,
  );
}

await build({
  root: racine,
  logLevel: "error",
  build: {
    outDir: sortie,
    emptyOutDir: true,
    rollupOptions: { input: join(racine, "pricing/dqe/bench/impression.html") },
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
  page.on("pageerror", (erreur) => {
    console.error(`erreur de la page : ${String(erreur)}`);
  });
  await page.goto(`${serveur.resolvedUrls.local[0]}pricing/dqe/bench/impression.html`);
  const { tours, pages } = await mesurer(page);
  const ensemble = tours.mise.map((mise, i) => mise + tours.pdf[i]);
  console.log(`projet de référence (5 000 postes), ${String(pages)} pages A4, ${TOURS} tours`);
  ligne("calculProjet (WebAssembly, même page)", tours.calcul, tours.calcul);
  ligne("document dessiné et mis en page", tours.mise, tours.calcul);
  ligne("pagination de l'impression (PDF)", tours.pdf, tours.calcul);
  ligne("mise en page complète (les deux)", ensemble, tours.calcul);
} finally {
  await navigateur.close();
  await new Promise((fin) => serveur.httpServer.close(fin));
  rmSync(sortie, { recursive: true, force: true });
}
